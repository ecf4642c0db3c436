// The evaluator: runs the record's derived program (expression/EvalForm.h) for x and y.
// The program is built on the first call after the record changed; a call itself only
// walks the program, with its stack in a local buffer.
#include "expression/fonction.h"

#include "expression/EvalForm.h"
#include "expression/EvalOps.h"
#include "expression/ExactPow.h"
#include "expression/polonais.h"

#include <iterator>
#include <memory>
#include <new>

namespace expr {
namespace {

// Operations with two operands, in instruction order.
enum Bin : std::uint32_t { kAdd, kSub, kMul, kDiv, kPow, kEq, kNe, kLt, kGt, kLe, kGe, kBinCount };
// Where an operand comes from: an immediate constant, x, y, and x^2 and y^2 (the power
// with the constant exponent 2 of a variable, taken at the operand's use).
enum Src : std::uint32_t { kC, kX, kY, kX2, kY2, kSrcCount };
// Operations with one operand.
enum Un : std::uint32_t {
  kNeg, kAbs, kExp, kFloor, kLn, kLog, kSqrt, kSin, kCos, kAtan, kAsin, kAcos, kTan,
  kCotan, kSh, kCh, kTh, kArgsh, kArgch, kArgth, kCoth, kArgcoth, kInv,
  kPow2, kPow3, kPow4,  // "^" with the constant exponent 2, 3 or 4
  kPowHalf, kPow15,     // "^" with the constant exponent 0.5 or 1.5
  kUnCount
};

// Instruction codes. Binary ones come in eleven forms: acc = acc op operand (five
// sources), acc = operand op acc (five sources), acc = popped op acc.
constexpr std::uint32_t kLoad = 0;                       // + Src: acc = operand
constexpr std::uint32_t kPushLoad = kSrcCount;           // + Src: push acc, acc = operand
constexpr std::uint32_t kReturn = 2 * kSrcCount;         // + Src: return operand
constexpr std::uint32_t kReturnAcc = 3 * kSrcCount;
constexpr std::uint32_t kReturnBottom = kReturnAcc + 1;  // return the bottom of the stack
constexpr std::uint32_t kUnBase = kReturnBottom + 1;
constexpr std::uint32_t kBinBase = kUnBase + kUnCount;
constexpr std::uint32_t kForms = 2 * kSrcCount + 1;
constexpr std::uint32_t BinOp(Bin b, std::uint32_t form) { return kBinBase + b * kForms + form; }
constexpr std::uint32_t kFormRight = 0, kFormLeft = kSrcCount, kFormStack = 2 * kSrcCount;

template <class T> [[gnu::always_inline]] inline bool ApplyBin(Bin b, T a, T v, T& out) {
  using namespace ops;
  switch (b) {
    case kAdd: out = Add(a, v); return true;
    case kSub: out = Sub(a, v); return true;
    case kMul: out = Mul(a, v); return true;
    case kDiv: return Div(a, v, out);
    case kPow: out = Pow(a, v); return true;
    case kEq: out = Eq(a, v); return true;
    case kNe: out = Ne(a, v); return true;
    case kLt: out = Lt(a, v); return true;
    case kGt: out = Gt(a, v); return true;
    case kLe: out = Le(a, v); return true;
    case kGe: out = Ge(a, v); return true;
    default: return false;
  }
}

// pow(v, N) in double for a value of type T (expression/ExactPow.h).
template <int N, bool Fma>
[[gnu::always_inline]] inline double SmallPow(double v) { return exactpow::Pow<N, Fma>(v); }
template <int N, bool Fma>
[[gnu::always_inline]] inline double SmallPow(float v) {
  return exactpow::PowOfFloat<N, Fma>(v);
}

template <class T, bool Fma = false>
[[gnu::always_inline]] inline bool ApplyUn(Un u, T v, T& out) {
  using namespace ops;
  switch (u) {
    case kNeg: out = Neg(v); return true;
    case kAbs: out = Abs(v); return true;
    case kExp: out = Exp(v); return true;
    case kFloor: out = Floor(v); return true;
    case kLn: return Ln(v, out);
    case kLog: out = Log(v); return true;
    case kSqrt: out = Sqrt(v); return true;
    case kSin: out = Sin(v); return true;
    case kCos: out = Cos(v); return true;
    case kAtan: out = Atan(v); return true;
    case kAsin: out = Asin(v); return true;
    case kAcos: out = Acos(v); return true;
    case kTan: out = Tan(v); return true;
    case kCotan: out = Cotan(v); return true;
    case kSh: out = Sh(v); return true;
    case kCh: out = Ch(v); return true;
    case kTh: out = Th(v); return true;
    case kArgsh: out = Argsh(v); return true;
    case kArgch: out = Argch(v); return true;
    case kArgth: out = Argth(v); return true;
    case kCoth: return Coth(v, out);
    case kArgcoth: return Argcoth(v, out);
    case kInv: return Inv(v, out);
    case kPow2: out = T(SmallPow<2, Fma>(v)); return true;
    case kPow3: out = T(SmallPow<3, Fma>(v)); return true;
    case kPow4: out = T(SmallPow<4, Fma>(v)); return true;
    case kPowHalf: out = T(exactpow::PowHalf<1, Fma>(double(v))); return true;
    case kPow15: out = T(exactpow::PowHalf<3, Fma>(double(v))); return true;
    default: return false;
  }
}

bool BinOf(int t, Bin& b) {
  switch (t) {
    case tok::PLUS: b = kAdd; return true;
    case tok::MINUS: b = kSub; return true;
    case tok::MUL: b = kMul; return true;
    case tok::DIV: case tok::DIVIDE: b = kDiv; return true;
    case tok::POW: b = kPow; return true;
    case tok::EQ: b = kEq; return true;
    case tok::NE: b = kNe; return true;
    case tok::LT: b = kLt; return true;
    case tok::GT: b = kGt; return true;
    case tok::LE: b = kLe; return true;
    case tok::GE: b = kGe; return true;
    default: return false;
  }
}

// -1: identity; -2: no such operation.
int UnOf(int t) {
  switch (t) {
    case tok::NEG: return kNeg;
    case tok::ABS: return kAbs;
    case tok::EXP: return kExp;
    case tok::FRAC: case tok::ACOTAN: return -1;
    case tok::INT: return kFloor;
    case tok::LN: return kLn;
    case tok::LOG: return kLog;
    case tok::SQRT: return kSqrt;
    case tok::SIN: return kSin;
    case tok::COS: return kCos;
    case tok::ATAN: return kAtan;
    case tok::ASIN: return kAsin;
    case tok::ACOS: return kAcos;
    case tok::TAN: return kTan;
    case tok::COTAN: return kCotan;
    case tok::SH: return kSh;
    case tok::CH: return kCh;
    case tok::TH: return kTh;
    case tok::ARGSH: return kArgsh;
    case tok::ARGCH: return kArgch;
    case tok::ARGTH: return kArgth;
    case tok::COTH: return kCoth;
    case tok::ARGCOTH: return kArgcoth;
    case tok::INV: return kInv;
    default: return -2;
  }
}

// One value of the walk's stack as the builder sees it: known (a constant, x or y, not yet
// loaded) or computed (in the accumulator when it is the topmost computed value, else on
// the program's stack).
template <class T> struct Slot {
  bool computed;
  Src src;
  T value;
};

template <class T> class Builder {
 public:
  explicit Builder(const polonais* p) : p_(p) {}

  void Build(EvalProgram<T>& out) {
    out.code.clear();
    out.depth = 0;
    if (!Translate()) {
      out.code.assign(1, {kReturn + kC, T(kUndefined)});
      return;
    }
    const Slot<T>& bottom = slots_.front();
    if (!bottom.computed)
      Emit(kReturn + bottom.src, ops::Result(bottom.value));
    else
      Emit(computed_ == 1 ? kReturnAcc : kReturnBottom);
    out.code = std::move(code_);
    out.depth = depth_;
  }

 private:
  void Emit(std::uint32_t op, T imm = T(0)) { code_.push_back({op, imm}); }

  // a + (-b) is a - b: when the computed right operand of "+" ends with a negation, the
  // negation goes and the sum becomes a difference. The two differ only in the sign of a
  // NaN, which no later operation looks at and the result does not show.
  Bin FuseNegation(Bin b) {
    if (b == kAdd && !code_.empty() && code_.back().op == kUnBase + kNeg) {
      code_.pop_back();
      return kSub;
    }
    return b;
  }

  // acc = acc op v for a known v; a power with the constant exponent 2, 3, 4, 0.5 or 1.5
  // becomes a one-operand instruction of its own (expression/ExactPow.h).
  void EmitRight(Bin b, const Slot<T>& v) {
    if (b == kPow && v.src == kC) {
      const double n = double(v.value);
      const Un special = n == 2     ? kPow2
                         : n == 3   ? kPow3
                         : n == 4   ? kPow4
                         : n == 0.5 ? kPowHalf
                         : n == 1.5 ? kPow15
                                    : kUnCount;
      if (special != kUnCount) {
        Emit(kUnBase + special);
        return;
      }
    }
    Emit(BinOp(b, kFormRight + v.src), v.value);
  }

  // Loads a known value into the accumulator, saving the one it held.
  void Load(const Slot<T>& s) {
    Emit((computed_ > 0 ? kPushLoad : kLoad) + s.src, s.value);
    if (computed_ > 0 && computed_ > depth_) depth_ = computed_;
    ++computed_;
  }

  bool Translate() {
    using namespace ops;
    const int n = p_->nb_pile;
    if (n <= 0 || !p_->pile) return false;
    slots_.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      const int t = p_->pile[i];
      if (t >= 0) {
        if (t >= p_->nb_valeurs || !p_->valeurs) return false;
        slots_.push_back({false, kC, T(p_->valeurs[t])});
      } else if (t >= tok::LAST_VARIABLE) {
        if (t < -2 || -t >= p_->nb_variables) return false;
        bool y = t == -1 ? VariableRule<T>::FirstTakesY(FirstByte(1))
                         : !VariableRule<T>::SecondTakesX(FirstByte(2));
        slots_.push_back({false, y ? kY : kX, T(0)});
      } else if (t == tok::PI) {
        slots_.push_back({false, kC, Pi<T>()});
      } else if (t == tok::E) {
        slots_.push_back({false, kC, Euler<T>()});
      } else if (Bin b; BinOf(t, b)) {
        if (slots_.size() < 2) return false;
        Slot<T> v = slots_.back();
        slots_.pop_back();
        Slot<T>& a = slots_.back();
        if (!a.computed && !v.computed && a.src == kC && v.src == kC) {
          if (!ApplyBin(b, a.value, v.value, a.value)) return false;
        } else if (!a.computed && !v.computed && b == kPow && v.src == kC &&
                   double(v.value) == 2 && (a.src == kX || a.src == kY)) {
          a.src = a.src == kX ? kX2 : kY2;
          continue;
        } else if (!a.computed && !v.computed) {
          Load(a);
          EmitRight(b, v);
        } else if (!a.computed) {
          Emit(BinOp(FuseNegation(b), kFormLeft + a.src), a.value);
        } else if (!v.computed) {
          EmitRight(b, v);
        } else {
          Emit(BinOp(FuseNegation(b), kFormStack));
          --computed_;
        }
        a.computed = a.computed || v.computed || a.src != kC || v.src != kC;
      } else if (int u = UnOf(t); u != -2) {
        if (slots_.empty()) return false;
        if (u == -1) continue;
        Slot<T>& a = slots_.back();
        if (!a.computed && a.src == kC) {
          if (!ApplyUn(static_cast<Un>(u), a.value, a.value)) return false;
          continue;
        }
        if (!a.computed) Load(a);
        a.computed = true;
        Emit(kUnBase + static_cast<std::uint32_t>(u));
      } else {
        return false;  // a token without a value here ends every walk with 1e7
      }
    }
    return true;
  }

  char FirstByte(int k) const {
    if (!p_->variables || !p_->variables[k]) return '\0';
    return p_->variables[k][0];
  }

  const polonais* p_;
  std::vector<Slot<T>> slots_;
  std::vector<EvalInstruction<T>> code_;
  int computed_ = 0;
  int depth_ = 0;
};

constexpr int kLocalStack = 128;

// The program runs as threaded code: every instruction ends with its own jump to the next
// one (a GNU extension both compilers of the project support), which the processor
// predicts far better than the one shared jump of a switch.
#define Z_NEXT() goto* labels[(++ip)->op]
#define Z_RETURN(v) \
  do {              \
    result = (v);   \
    goto done;      \
  } while (false)
#define Z_X2() T(SmallPow<2, kFma>(x))
#define Z_Y2() T(SmallPow<2, kFma>(y))
#define Z_BIN_LABELS(B)                                                                  \
  &&B##_rc, &&B##_rx, &&B##_ry, &&B##_rx2, &&B##_ry2, &&B##_lc, &&B##_lx, &&B##_ly,       \
      &&B##_lx2, &&B##_ly2, &&B##_s,
#define Z_BIN_BODY(B)                                                \
  B##_rc : if (!ApplyBin<T>(B, acc, ip->imm, acc)) Z_RETURN(U);      \
  Z_NEXT();                                                          \
  B##_rx : if (!ApplyBin<T>(B, acc, x, acc)) Z_RETURN(U);            \
  Z_NEXT();                                                          \
  B##_ry : if (!ApplyBin<T>(B, acc, y, acc)) Z_RETURN(U);            \
  Z_NEXT();                                                          \
  B##_rx2 : if (!ApplyBin<T>(B, acc, Z_X2(), acc)) Z_RETURN(U);      \
  Z_NEXT();                                                          \
  B##_ry2 : if (!ApplyBin<T>(B, acc, Z_Y2(), acc)) Z_RETURN(U);      \
  Z_NEXT();                                                          \
  B##_lc : if (!ApplyBin<T>(B, ip->imm, acc, acc)) Z_RETURN(U);      \
  Z_NEXT();                                                          \
  B##_lx : if (!ApplyBin<T>(B, x, acc, acc)) Z_RETURN(U);            \
  Z_NEXT();                                                          \
  B##_ly : if (!ApplyBin<T>(B, y, acc, acc)) Z_RETURN(U);            \
  Z_NEXT();                                                          \
  B##_lx2 : if (!ApplyBin<T>(B, Z_X2(), acc, acc)) Z_RETURN(U);      \
  Z_NEXT();                                                          \
  B##_ly2 : if (!ApplyBin<T>(B, Z_Y2(), acc, acc)) Z_RETURN(U);      \
  Z_NEXT();                                                          \
  B##_s : {                                                          \
    const T a = *--sp;                                               \
    if (!ApplyBin<T>(B, a, acc, acc)) Z_RETURN(U);                   \
  }                                                                  \
  Z_NEXT();
#define Z_UN_BODY(V)                         \
  V##_u : if (!ApplyUn<T, kFma>(V, acc, acc)) Z_RETURN(U); \
  Z_NEXT();

// The loop for every processor, and where the build does not already assume fused
// multiply-add, a copy of it for x86-64 processors that have it, chosen once at start.
#if defined(__FMA__) || defined(__aarch64__)
#define Z_RUN_NAME Run
#define Z_RUN_TARGET
#define Z_RUN_FMA true
#include "expression/EvalRun.inc"
#undef Z_RUN_NAME
#undef Z_RUN_TARGET
#undef Z_RUN_FMA
template <class T> inline T Evaluate(const EvalProgram<T>& program, T x, T y) {
  return Run(program, x, y);
}
#else
#define Z_RUN_NAME Run
#define Z_RUN_TARGET
#define Z_RUN_FMA false
#include "expression/EvalRun.inc"
#undef Z_RUN_NAME
#undef Z_RUN_TARGET
#undef Z_RUN_FMA
#if defined(__x86_64__)
#define Z_RUN_NAME RunFma
#define Z_RUN_TARGET __attribute__((target("fma")))
#define Z_RUN_FMA true
#include "expression/EvalRun.inc"
#undef Z_RUN_NAME
#undef Z_RUN_TARGET
#undef Z_RUN_FMA
const bool kHasFma = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("fma") != 0;
}();
template <class T> inline T Evaluate(const EvalProgram<T>& program, T x, T y) {
  return kHasFma ? RunFma(program, x, y) : Run(program, x, y);
}
#else
template <class T> inline T Evaluate(const EvalProgram<T>& program, T x, T y) {
  return Run(program, x, y);
}
#endif
#endif

#undef Z_NEXT
#undef Z_RETURN
#undef Z_BIN_LABELS
#undef Z_X2
#undef Z_Y2
#undef Z_BIN_BODY
#undef Z_UN_BODY

}  // namespace

EvalForm* BuildEvalForm(const polonais* p) {
  auto* form = new (std::nothrow) EvalForm;
  if (!form) return nullptr;
  try {
    Builder<double>(p).Build(form->d);
    Builder<float>(p).Build(form->f);
  } catch (const std::bad_alloc&) {
    delete form;
    return nullptr;
  }
  return form;
}

void DestroyEvalForm(EvalForm* form) { delete form; }

}  // namespace expr

expr::EvalForm* polonais::build_eval_form() const {
  eval_form_ = expr::BuildEvalForm(this);
  return eval_form_;
}

void polonais::drop_eval_form() const {
  expr::DestroyEvalForm(eval_form_);
  eval_form_ = nullptr;
}

namespace expr {

// The loop for processors without fused multiply-add, whatever this one has.
double fonction_without_fma(double x, double y, polonais* p) {
  const EvalForm* form = p->eval_form();
  return form ? Run(form->d, x, y) : fonction_reference(x, y, p);
}

float fonction_without_fma(float x, float y, polonais* p) {
  const EvalForm* form = p->eval_form();
  return form ? Run(form->f, x, y) : fonction_reference(x, y, p);
}

}  // namespace expr

// Without memory for the derived form, the plain walk gives the same values.
double fonction(double x, double y, polonais* p) {
  const expr::EvalForm* form = p->eval_form();
  return form ? expr::Evaluate(form->d, x, y) : expr::fonction_reference(x, y, p);
}

float fonction(float x, float y, polonais* p) {
  const expr::EvalForm* form = p->eval_form();
  return form ? expr::Evaluate(form->f, x, y) : expr::fonction_reference(x, y, p);
}
