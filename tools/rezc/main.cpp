// rezc: compiles the resource sources into the program's binary resource file.
//   rezc -o <output> <source> ...
// Sources are read in the order given; a record must be declared before it is used. On any
// error the message names the file and line, nothing is written and the exit status is 1.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/rezc/RezCompiler.h"

int main(int argc, char** argv) {
  std::string output;
  std::vector<std::string> sources;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-o" && i + 1 < argc) output = argv[++i];
    else sources.push_back(a);
  }
  if (output.empty() || sources.empty()) {
    std::cerr << "usage: rezc -o <output> <source> ...\n";
    return 2;
  }
  rezc::Compiler compiler;
  try {
    for (const std::string& path : sources) {
      std::ifstream in(path, std::ios::binary);
      if (!in) {
        std::cerr << path << ": cannot read\n";
        return 1;
      }
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      compiler.CompileSource(path, text);
    }
  } catch (const rezc::SourceError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  std::vector<unsigned char> bytes;
  std::string message;
  if (!toolbox::resources::BuildResourceFile(compiler.Resources(), bytes, message)) {
    std::cerr << "rezc: " << message << "\n";
    return 1;
  }
  std::string temp = output + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
      std::cerr << output << ": cannot write\n";
      std::remove(temp.c_str());
      return 1;
    }
  }
  if (std::rename(temp.c_str(), output.c_str()) != 0) {
    std::cerr << output << ": cannot write\n";
    std::remove(temp.c_str());
    return 1;
  }
  return 0;
}
