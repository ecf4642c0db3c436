// A cartesian surface pane against the plainest OSMesa program drawing the same mesh, side by
// side and interleaved, at several grid sizes:
// - construction and first frame: ours builds the pane (context, compile, grid, normals) and
//   draws its first frame (which compiles its display list); the reference makes its
//   context, evaluates the same grid with the same evaluator, computes the same normals,
//   fills vertex arrays and draws them once with glDrawArrays.
// - a spin frame (the first frame is not timed with these): ours is the pane's Redraw with
//   the spin on (matrices, box and labels, surface, copy to the window); the reference
//   clears, sets the same matrices, draws the mesh from a vertex buffer, finishes and copies
//   the picture out.
// Every row is timed warm (this process, after the rows before it, 7 rounds) and fresh
// (each engine in new processes, 7 rounds, the order flipped every other round): a fresh
// construction is the first one of its process, fresh spin frames follow the first frame
// of their process.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/FreshProcess.h"
#include "bench/SideBySide.h"
#include "expression/compil.h"
#include "expression/polonais.h"
#include "graphs/GLPaneShape_CART.h"
#include "tests/graphs/GLPaneTestSupport.h"
#include "toolbox/agl/AGL.h"

namespace {

using graphs3d_test::LayoutBytes;
using graphs3d_test::PortView;

constexpr int kSide = 400;
const char* const kFormula = "x*x-y*y";

template <class Pane>
class Spinning : public Pane {
 public:
  using Pane::Pane;
  void Spin() { this->mSpin = 1; }
};
using Surface = Spinning<GLPaneShape_CART>;

LayoutBytes SurfaceLayout(int steps) {
  const std::string s = std::to_string(steps);
  return LayoutBytes(0, 0, kSide, kSide).Text("").Text(kFormula).Text("-1;1;" + s + ";-1;1;" +
                                                                       s + ";-1;1");
}

// The plain program: one context on its own buffer, the lights and tests the panes use.
struct Plain {
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kSide * kSide);
  std::vector<std::uint32_t> window = std::vector<std::uint32_t>(kSide * kSide);
  AGLContext context = nullptr;
  std::vector<float> vertices, normals;
  GLuint buffer = 0;
  GLsizei count = 0;
  float phi = 10;

  Plain() {
    const GLint attributes[] = {AGL_RGBA, AGL_OFFSCREEN, AGL_PIXEL_SIZE, 32, AGL_NONE};
    AGLPixelFormat format = aglChoosePixelFormat(nullptr, 0, attributes);
    context = aglCreateContext(format, nullptr);
    aglDestroyPixelFormat(format);
    aglSetOffScreen(context, kSide, kSide, kSide * 4, pixels.data());
    aglSetCurrentContext(context);
    const GLfloat positions[3][4] = {{2.5f, 0, 0, 0}, {0, 2.5f, 0, 0}, {-2.5f, 0, 0, 0}};
    const GLfloat colours[3][4] = {
        {1.0f, 0.15f, 0.15f, 1.0f}, {0.15f, 1.0f, 0.15f, 1.0f}, {0.15f, 0.15f, 1.0f, 1.0f}};
    for (int i = 0; i < 3; ++i) {
      glLightfv(GL_LIGHT0 + i, GL_POSITION, positions[i]);
      glLightfv(GL_LIGHT0 + i, GL_DIFFUSE, colours[i]);
      glEnable(GL_LIGHT0 + i);
    }
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glViewport(0, 0, kSide, kSide);
  }
  ~Plain() {
    aglSetCurrentContext(nullptr);
    aglDestroyContext(context);
  }

  // The grid evaluated, its normals and the quads' arrays.
  void BuildMesh(int steps) {
    polonais list;
    Compilation_pol(kFormula, &list, true);
    std::vector<std::vector<GLPoint>> points(steps + 1, std::vector<GLPoint>(steps + 1));
    InitGLShape_CART(points, &list, -1, 1, -1, 1, -1, 1, float(steps), float(steps));
    vertices.clear();
    normals.clear();
    vertices.reserve(std::size_t(steps) * steps * 12);
    normals.reserve(std::size_t(steps) * steps * 12);
    for (int i = 0; i < steps; ++i)
      for (int j = 0; j < steps; ++j) {
        const GLPoint& a = points[i][j];
        const GLPoint u{points[i + 1][j].x - a.x, points[i + 1][j].y - a.y,
                        points[i + 1][j].z - a.z};
        const GLPoint v{points[i][j + 1].x - a.x, points[i][j + 1].y - a.y,
                        points[i][j + 1].z - a.z};
        GLPoint n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
        const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        if (length > 0) n = {n.x / length, n.y / length, n.z / length};
        for (const GLPoint* p :
             {&points[i][j], &points[i + 1][j], &points[i + 1][j + 1], &points[i][j + 1]}) {
          vertices.insert(vertices.end(), {p->x, p->z, p->y});
          normals.insert(normals.end(), {n.x, n.z, n.y});
        }
      }
    count = GLsizei(vertices.size() / 3);
  }

  void Matrices() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1.75, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0, 0, -5);
    glRotatef(30, 1, 0, 0);
    glRotatef(phi, 0, 1, 0);
    phi += 1;
  }

  void Finish() {
    glFinish();
    std::memcpy(window.data(), pixels.data(), pixels.size() * 4);
  }

  // Construction and first frame: client-side vertex arrays, drawn once.
  void FirstFrame(int steps) {
    aglSetCurrentContext(context);
    BuildMesh(steps);
    Matrices();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    glNormalPointer(GL_FLOAT, 0, normals.data());
    glDrawArrays(GL_QUADS, 0, count);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    Finish();
  }

  // The mesh in a vertex buffer for the spin frames.
  void Upload(int steps) {
    aglSetCurrentContext(context);
    BuildMesh(steps);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const std::size_t bytes = vertices.size() * sizeof(float);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes * 2), nullptr, GL_STATIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices.data());
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(bytes), GLsizeiptr(bytes), normals.data());
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glNormalPointer(GL_FLOAT, 0, reinterpret_cast<const void*>(bytes));
  }

  void SpinFrame() {
    aglSetCurrentContext(context);
    Matrices();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDrawArrays(GL_QUADS, 0, count);
    Finish();
  }
};

}  // namespace

namespace {

constexpr int kRounds = 7;

// The engines of a row of the construction table: both make their context and buffer, as a
// program starting to draw does.
std::vector<bench::Engine> FirstEngines(PortView& window, int steps) {
  return {
      {"pane", [&window, steps] {
         auto* pane = graphs3d_test::MakePane<Surface>(window, SurfaceLayout(steps));
         pane->Redraw();
         delete pane;
       }},
      {"vertex_arrays", [steps] {
         Plain plain;
         plain.FirstFrame(steps);
       }},
  };
}

// A fresh-process child: "first STEPS ENGINE" times the first construction and frame of the
// process (nothing made before it); "spin STEPS ENGINE" makes the pane or the plain
// program, draws the first frame untimed, then times the spin frames after it.
int RunChild(const std::vector<std::string>& args) {
  if (args.size() != 3) return 2;
  const int steps = std::atoi(args[1].c_str());
  const bool ours = args[2] == "0";
  PortView window{kSide, kSide};
  if (args[0] == "first") {
    const auto engines = FirstEngines(window, steps);
    bench::ReportFreshPasses(engines[ours ? 0 : 1].run, 1, 0);
    return 0;
  }
  if (ours) {
    auto* pane = graphs3d_test::MakePane<Surface>(window, SurfaceLayout(steps));
    pane->Spin();
    bench::ReportFreshPasses([&] { pane->Redraw(); }, 10);
    delete pane;
  } else {
    Plain plain;
    plain.Upload(steps);
    bench::ReportFreshPasses([&] { plain.SpinFrame(); }, 10);
  }
  return 0;
}

void PrintFreshRow(const std::string& table, int steps, const std::vector<bench::Engine>& names) {
  const auto t = bench::FreshInterleaved({table, std::to_string(steps)}, 2, kRounds);
  bench::PrintRow(std::to_string(steps) + " steps, fresh", names, t, 1e3, "ms");
}

}  // namespace

// Arguments: "first" or "spin" runs that table alone; a number after it runs that grid size
// alone. With Z_BENCH_OURS_ONLY set, only the pane runs, for a profiler: "first|spin [steps
// [times]]" builds and draws a pane, or draws a spin frame, that many times (100 steps, 200
// times by default).
int main(int argc, char** argv) {
  if (const auto child = bench::FreshChildArgs(argc, argv); !child.empty()) return RunChild(child);
  const std::string only = argc > 1 ? argv[1] : "";
  if (std::getenv("Z_BENCH_OURS_ONLY")) {
    PortView window{kSide, kSide};
    const int steps = argc > 2 ? std::atoi(argv[2]) : 100;
    const int times = argc > 3 ? std::atoi(argv[3]) : 200;
    if (only == "first") {
      for (int i = 0; i < times; ++i) {
        auto* pane = graphs3d_test::MakePane<Surface>(window, SurfaceLayout(steps));
        pane->Redraw();
        delete pane;
      }
    } else {
      auto* pane = graphs3d_test::MakePane<Surface>(window, SurfaceLayout(steps));
      pane->Spin();
      for (int i = 0; i <= times; ++i) pane->Redraw();
      delete pane;
    }
    return 0;
  }
  PortView window{kSide, kSide};
  if (only != "spin") bench::PrintHeader("3D surface: construction and first frame, milliseconds");
  std::vector<int> firstSteps = {100, 300, 1000};
  if (only == "first" && argc > 2) firstSteps = {std::atoi(argv[2])};
  for (int steps : firstSteps) {
    if (only == "spin") break;
    const auto engines = FirstEngines(window, steps);
    const auto t = bench::Interleaved(engines, kRounds, 0.0);
    bench::PrintRow(std::to_string(steps) + " steps, warm", engines, t, 1e3, "ms");
    PrintFreshRow("first", steps, engines);
  }

  if (only != "first") bench::PrintHeader("3D surface: one spin frame after the first, milliseconds");
  std::vector<int> spinSteps = {10, 30, 100, 200, 500, 1000};
  if (only == "spin" && argc > 2) spinSteps = {std::atoi(argv[2])};
  for (int steps : spinSteps) {
    if (only == "first") break;
    Plain plain;
    plain.Upload(steps);
    auto* pane = graphs3d_test::MakePane<Surface>(window, SurfaceLayout(steps));
    pane->Spin();
    pane->Redraw();  // the first frame compiles the display list: not timed
    std::vector<bench::Engine> engines = {
        {"pane", [&] { pane->Redraw(); }},
        {"osmesa_vbo", [&] { plain.SpinFrame(); }},
    };
    const auto t = bench::Interleaved(engines, kRounds);
    bench::PrintRow(std::to_string(steps) + " steps, warm", engines, t, 1e3, "ms");
    delete pane;
    PrintFreshRow("spin", steps, engines);
  }
  return 0;
}
