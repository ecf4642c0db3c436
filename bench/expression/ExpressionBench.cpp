// Speed of the expression evaluator against muparser, fparser and the same formulas as
// plain C++, on formulas typical of the graph panes, each swept over a 400 x 400 grid of
// (x, y) as a surface or an inequality raster is; and compiles per second against the
// peers' parsers. After the runs, a table gives nanoseconds per evaluation and the ratio
// of ours to the best peer (muparser and fparser evaluate in double only). With
// Z_BENCH_OURS_ONLY set, the evaluator table runs only ours (for a profiler).
#include "expression/compil.h"
#include "expression/fonction.h"
#include "expression/polonais.h"

#include "bench/SideBySide.h"

#include <benchmark/benchmark.h>
#include <fparser.hh>
#include <muParser.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kGrid = 400;
constexpr double kLow = -2.0, kHigh = 2.0;

struct Formula {
  const char* name;
  const char* ours;    // our syntax (implicit products, upper-case functions)
  const char* peers;   // muparser and fparser syntax
  double (*cpp_d)(double, double);
  float (*cpp_f)(float, float);
};

// The plain C++ versions keep "^" as pow, as the texts say.
#define Z_F(expr_) [](double x, double y) -> double { return expr_; }, \
                   [](float x, float y) -> float { return expr_; }
using std::pow, std::sin, std::cos, std::exp, std::sqrt, std::log, std::atan;

const Formula kFormulas[] = {
    {"square", "2x^2-3", "2*x^2-3", Z_F(2 * pow(x, 2) - 3)},
    {"cubic", "x^3-2x^2+x-1", "x^3-2*x^2+x-1", Z_F(pow(x, 3) - 2 * pow(x, 2) + x - 1)},
    {"poly_xy", "3x*y-2y^2+x", "3*x*y-2*y^2+x", Z_F(3 * x * y - 2 * pow(y, 2) + x)},
    {"implicit_product", "2x*(3y+1)(x-y)", "2*x*(3*y+1)*(x-y)",
     Z_F(2 * x * (3 * y + 1) * (x - y))},
    {"trig_sum", "SIN(x)+COS(y)", "sin(x)+cos(y)", Z_F(sin(x) + cos(y))},
    {"trig_product", "SIN(2x)*COS(3y)", "sin(2*x)*cos(3*y)", Z_F(sin(2 * x) * cos(3 * y))},
    {"gaussian", "EXP(-(x^2+y^2))", "exp(-(x^2+y^2))", Z_F(exp(-(pow(x, 2) + pow(y, 2))))},
    {"exp_trig_sum", "EXP(x/4)+SIN(3y)", "exp(x/4)+sin(3*y)", Z_F(exp(x / 4) + sin(3 * y))},
    {"quotient", "(x+1)/(x^2+y^2+1)", "(x+1)/(x^2+y^2+1)",
     Z_F((x + 1) / (pow(x, 2) + pow(y, 2) + 1))},
    {"const_power", "(x^2+y^2)^1.5", "(x^2+y^2)^1.5", Z_F(pow(pow(x, 2) + pow(y, 2), 1.5))},
    {"inequality", "y>x^2-1", "y>x^2-1", Z_F(y - (pow(x, 2) - 1) > 0 ? 1 : 0)},
    {"ripple", "SIN(SQRT(x^2+y^2))", "sin(sqrt(x^2+y^2))",
     Z_F(sin(sqrt(pow(x, 2) + pow(y, 2))))},
    {"rational_xy", "x*y/(1+x^2)", "x*y/(1+x^2)", Z_F(x * y / (1 + pow(x, 2)))},
    {"linear", "3x-2y+1", "3*x-2*y+1", Z_F(3 * x - 2 * y + 1)},
};
#undef Z_F

template <class T> std::vector<T> Axis() {
  std::vector<T> v(kGrid);
  for (int i = 0; i < kGrid; ++i) v[i] = T(kLow + (kHigh - kLow) * i / (kGrid - 1));
  return v;
}

template <class T, class Eval> void Sweep(benchmark::State& state, Eval eval) {
  const std::vector<T> axis = Axis<T>();
  for (auto _ : state) {
    T sum = 0;
    for (T y : axis)
      for (T x : axis) sum += eval(x, y);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kGrid * kGrid);
}

void OursDouble(benchmark::State& state, const Formula& f) {
  polonais p;
  Compilation_pol(f.ours, &p, false);
  if (p.erreur) state.SkipWithError("compile failed");
  Sweep<double>(state, [&](double x, double y) { return fonction(x, y, &p); });
}

void OursFloat(benchmark::State& state, const Formula& f) {
  polonais p;
  Compilation_pol(f.ours, &p, false);
  if (p.erreur) state.SkipWithError("compile failed");
  Sweep<float>(state, [&](float x, float y) { return fonction(x, y, &p); });
}

void MuParser(benchmark::State& state, const Formula& f) {
  double vx = 0, vy = 0;
  mu::Parser parser;
  parser.DefineVar("x", &vx);
  parser.DefineVar("y", &vy);
  parser.SetExpr(f.peers);
  Sweep<double>(state, [&](double x, double y) {
    vx = x;
    vy = y;
    return parser.Eval();
  });
}

void FParser(benchmark::State& state, const Formula& f) {
  FunctionParser parser;
  if (parser.Parse(f.peers, "x,y") >= 0) state.SkipWithError("fparser parse failed");
  parser.Optimize();
  Sweep<double>(state, [&](double x, double y) {
    const double v[2] = {x, y};
    return parser.Eval(v);
  });
}

void CppDouble(benchmark::State& state, const Formula& f) {
  auto fn = f.cpp_d;
  Sweep<double>(state, [fn](double x, double y) { return fn(x, y); });
}

void CppFloat(benchmark::State& state, const Formula& f) {
  auto fn = f.cpp_f;
  Sweep<float>(state, [fn](float x, float y) { return fn(x, y); });
}

// Compiles per second: every formula once per iteration.
void CompileOurs(benchmark::State& state) {
  for (auto _ : state)
    for (const Formula& f : kFormulas) {
      polonais p;
      Compilation_pol(f.ours, &p, false);
      benchmark::DoNotOptimize(p.pile);
    }
  state.SetItemsProcessed(state.iterations() * std::size(kFormulas));
}

// Compile and the first evaluation, which builds the evaluator's form.
void CompileOursAndFirstEval(benchmark::State& state) {
  for (auto _ : state)
    for (const Formula& f : kFormulas) {
      polonais p;
      Compilation_pol(f.ours, &p, false);
      benchmark::DoNotOptimize(fonction(0.5, 0.5, &p));
    }
  state.SetItemsProcessed(state.iterations() * std::size(kFormulas));
}

// muparser parses on the first Eval after SetExpr.
void CompileMuParser(benchmark::State& state) {
  double vx = 0.5, vy = 0.5;
  for (auto _ : state)
    for (const Formula& f : kFormulas) {
      mu::Parser parser;
      parser.DefineVar("x", &vx);
      parser.DefineVar("y", &vy);
      parser.SetExpr(f.peers);
      benchmark::DoNotOptimize(parser.Eval());
    }
  state.SetItemsProcessed(state.iterations() * std::size(kFormulas));
}

void CompileFParser(benchmark::State& state) {
  for (auto _ : state)
    for (const Formula& f : kFormulas) {
      FunctionParser parser;
      benchmark::DoNotOptimize(parser.Parse(f.peers, "x,y"));
    }
  state.SetItemsProcessed(state.iterations() * std::size(kFormulas));
}

// Keeps each run's time per iteration for the table printed at the end.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (!run.error_occurred && run.iterations > 0 && run.run_type == Run::RT_Aggregate &&
          run.aggregate_name == "min")
        seconds_[run.run_name.function_name] =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
  }
  double Seconds(const std::string& name) const {
    auto it = seconds_.find(name);
    return it == seconds_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> seconds_;
};

// The machine the benchmark runs on may be shared: each benchmark runs five times and the
// table takes the fastest run.
void Repeated(benchmark::internal::Benchmark* b) {
  b->Repetitions(5)->DisplayAggregatesOnly(true)->ComputeStatistics(
      "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// A text of about `length` characters, in our syntax and in the peers': a sum of terms
// with the constants drawn from a few dozen values, as a long user formula has them.
std::pair<std::string, std::string> LongText(std::size_t length) {
  std::string ours, peers;
  for (int i = 0; ours.size() < length; ++i) {
    const std::string c = std::to_string(i % 37) + "." + std::to_string(i % 7 + 1);
    const std::string sign = i == 0 ? "" : "+";
    ours += sign + "SIN(x)*" + c + "-3x*(y+" + c + ")+y^2";
    peers += sign + "sin(x)*" + c + "-3*x*(y+" + c + ")+y^2";
  }
  return {ours, peers};
}

// Compile time against text length, interleaved with muparser (one parser, reused, as its
// users keep it) and fparser (a reused object and a fresh one).
void CompileLengthTable() {
  bench::PrintHeader("compile time against text length, nanoseconds a character");
  for (std::size_t length : {1000u, 4000u, 16000u, 32000u}) {
    const auto [ours, peers] = LongText(length);
    double vx = 0.5, vy = 0.5;
    mu::Parser mu;
    mu.DefineVar("x", &vx);
    mu.DefineVar("y", &vy);
    FunctionParser fp;
    bool failed = false;
    std::vector<bench::Engine> engines = {
        {"compile", [&] {
           polonais p;
           Compilation_pol(ours.c_str(), &p, false);
           failed = failed || p.erreur != 0;
           benchmark::DoNotOptimize(p.pile);
         }},
        {"fparser_reused", [&] { benchmark::DoNotOptimize(fp.Parse(peers, "x,y")); }},
        {"fparser_new", [&] {
           FunctionParser fresh;
           benchmark::DoNotOptimize(fresh.Parse(peers, "x,y"));
         }},
    };
    // muparser refuses texts beyond its length limit: then it is left out of the row.
    try {
      mu.SetExpr(peers);
      mu.Eval();
      engines.insert(engines.begin() + 1, bench::Engine{"muparser_reused", [&] {
                                                          mu.SetExpr(peers);
                                                          benchmark::DoNotOptimize(mu.Eval());
                                                        }});
    } catch (const mu::ParserError&) {
    }
    const auto t = bench::Interleaved(engines, 5);
    if (failed) std::printf("(our compile of the %zu-character text failed)\n", ours.size());
    bench::PrintRow(std::to_string(ours.size()) + " characters", engines, t,
                    1e9 / double(ours.size()), "ns/char");
  }
}

// Every formula swept over the grid, ours in double and in float against muparser and
// fparser, interleaved.
void EvaluatorTable() {
  bench::PrintHeader("evaluator, 400 x 400 grid, nanoseconds an evaluation");
  const std::vector<double> axis = Axis<double>();
  const std::vector<float> axisF = Axis<float>();
  for (const Formula& f : kFormulas) {
    polonais p;
    Compilation_pol(f.ours, &p, false);
    double vx = 0, vy = 0;
    mu::Parser mu;
    mu.DefineVar("x", &vx);
    mu.DefineVar("y", &vy);
    mu.SetExpr(f.peers);
    FunctionParser fp;
    fp.Parse(f.peers, "x,y");
    fp.Optimize();
    auto sweep = [&](auto eval, const auto& values) {
      decltype(values[0] + 0) sum = 0;
      for (auto y : values)
        for (auto x : values) sum += eval(x, y);
      benchmark::DoNotOptimize(sum);
    };
    auto ours = [&](auto x, auto y) { return fonction(x, y, &p); };
    std::vector<bench::Engine> engines = {
        {"double", [&] { sweep(ours, axis); }},
        {"float", [&] { sweep(ours, axisF); }},
        {"muparser", [&] {
           sweep([&](double x, double y) { vx = x; vy = y; return mu.Eval(); }, axis);
         }},
        {"fparser", [&] {
           sweep([&](double x, double y) { const double v[2] = {x, y}; return fp.Eval(v); },
                 axis);
         }},
    };
    const double scale = 1e9 / (kGrid * kGrid);
    // For a profiler: only our two evaluators, longer.
    if (std::getenv("Z_BENCH_OURS_ONLY")) {
      engines.resize(2);
      const auto t = bench::Interleaved(engines, 5, 0.2);
      std::printf("%-18s ours double min %6.2f med %6.2f | float min %6.2f med %6.2f\n", f.name,
                  t[0].min * scale, t[0].median * scale, t[1].min * scale, t[1].median * scale);
      continue;
    }
    const auto t = bench::Interleaved(engines, 5);
    std::printf("%-18s ours double min %6.2f med %6.2f | float min %6.2f med %6.2f | "
                "muparser %6.2f %6.2f | fparser %6.2f %6.2f | d/best %4.2f f/best %4.2f\n",
                f.name, t[0].min * scale, t[0].median * scale, t[1].min * scale,
                t[1].median * scale, t[2].min * scale, t[2].median * scale, t[3].min * scale,
                t[3].median * scale, t[0].min / std::min(t[2].min, t[3].min),
                t[1].min / std::min(t[2].min, t[3].min));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* engines[] = {"ours_double", "ours_float", "muparser", "fparser", "cpp_double",
                           "cpp_float"};
  using Fn = void (*)(benchmark::State&, const Formula&);
  const Fn fns[] = {OursDouble, OursFloat, MuParser, FParser, CppDouble, CppFloat};
  for (const Formula& f : kFormulas)
    for (int e = 0; e < 6; ++e)
      Repeated(benchmark::RegisterBenchmark((std::string(f.name) + "/" + engines[e]).c_str(),
                                            fns[e], f)
                   ->Unit(benchmark::kMillisecond));
  Repeated(benchmark::RegisterBenchmark("compile/ours", CompileOurs));
  Repeated(benchmark::RegisterBenchmark("compile/ours_and_first_eval", CompileOursAndFirstEval));
  Repeated(benchmark::RegisterBenchmark("compile/muparser", CompileMuParser));
  Repeated(benchmark::RegisterBenchmark("compile/fparser", CompileFParser));

  // --side-by-side: only the interleaved tables (evaluator, compile against text length).
  if (argc > 1 && std::string(argv[1]) == "--side-by-side") {
    try {
      EvaluatorTable();
      CompileLengthTable();
    } catch (const mu::ParserError& e) {
      std::printf("muparser: %s\n", e.GetMsg().c_str());
      return 1;
    }
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  const double per_grid = 1e9 / (kGrid * kGrid);
  std::printf("\nnanoseconds per evaluation (400 x 400 grid)\n");
  std::printf("%-18s %8s %8s %8s %8s %8s %8s %10s %10s\n", "formula", "ours_d", "ours_f",
              "muparser", "fparser", "c++_d", "c++_f", "d/bestpeer", "f/bestpeer");
  for (const Formula& f : kFormulas) {
    double ns[6];
    for (int e = 0; e < 6; ++e)
      ns[e] = reporter.Seconds(std::string(f.name) + "/" + engines[e]) * per_grid;
    const double best = std::min(ns[2] > 0 ? ns[2] : 1e300, ns[3] > 0 ? ns[3] : 1e300);
    std::printf("%-18s %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %10.2f %10.2f\n", f.name, ns[0],
                ns[1], ns[2], ns[3], ns[4], ns[5], ns[0] / best, ns[1] / best);
  }
  std::printf("\ncompiles per second (%zu formulas)\n", std::size(kFormulas));
  for (const char* name : {"compile/ours", "compile/ours_and_first_eval", "compile/muparser",
                           "compile/fparser"}) {
    const double s = reporter.Seconds(name);
    if (s > 0) std::printf("%-28s %12.0f\n", name, double(std::size(kFormulas)) / s);
  }
  EvaluatorTable();
  CompileLengthTable();
  benchmark::Shutdown();
  return 0;
}
