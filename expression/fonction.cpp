// The evaluator: runs the record's derived program (expression/EvalForm.h) for x and y.
// The program is built on the first call after the record changed; a call itself only
// walks the program, with its stack in a local buffer.
#include "expression/fonction.h"

#include "expression/EvalForm.h"
#include "expression/EvalOps.h"
#include "expression/polonais.h"

#include <memory>
#include <new>

namespace expr {
namespace {

// Operations with two operands, in instruction order.
enum Bin : std::uint32_t { kAdd, kSub, kMul, kDiv, kPow, kEq, kNe, kLt, kGt, kLe, kGe, kBinCount };
// Where an operand comes from: an immediate constant, x, y.
enum Src : std::uint32_t { kC, kX, kY };
// Operations with one operand.
enum Un : std::uint32_t {
  kNeg, kAbs, kExp, kFloor, kLn, kLog, kSqrt, kSin, kCos, kAtan, kAsin, kAcos, kTan,
  kCotan, kSh, kCh, kTh, kArgsh, kArgch, kArgth, kCoth, kArgcoth, kInv, kUnCount
};

// Instruction codes. Binary ones come in seven forms: acc = acc op operand (three sources),
// acc = operand op acc (three sources), acc = popped op acc.
constexpr std::uint32_t kLoad = 0;        // + Src: acc = operand
constexpr std::uint32_t kPushLoad = 3;    // + Src: push acc, acc = operand
constexpr std::uint32_t kReturn = 6;      // + Src: return operand
constexpr std::uint32_t kReturnAcc = 9;
constexpr std::uint32_t kReturnBottom = 10;  // return the bottom of the stack
constexpr std::uint32_t kUnBase = 16;
constexpr std::uint32_t kBinBase = kUnBase + kUnCount;
constexpr std::uint32_t BinOp(Bin b, std::uint32_t form) { return kBinBase + b * 7 + form; }
constexpr std::uint32_t kFormRight = 0, kFormLeft = 3, kFormStack = 6;

template <class T> inline bool ApplyBin(Bin b, T a, T v, T& out) {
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

template <class T> inline bool ApplyUn(Un u, T v, T& out) {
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
        } else if (!a.computed && !v.computed) {
          Load(a);
          Emit(BinOp(b, kFormRight + v.src), v.value);
        } else if (!a.computed) {
          Emit(BinOp(b, kFormLeft + a.src), a.value);
        } else if (!v.computed) {
          Emit(BinOp(b, kFormRight + v.src), v.value);
        } else {
          Emit(BinOp(b, kFormStack));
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

#define Z_BIN_CASES(B)                                                                 \
  case BinOp(B, kFormRight + kC): if (!ApplyBin<T>(B, acc, ip->imm, acc)) return U; break; \
  case BinOp(B, kFormRight + kX): if (!ApplyBin<T>(B, acc, x, acc)) return U; break;       \
  case BinOp(B, kFormRight + kY): if (!ApplyBin<T>(B, acc, y, acc)) return U; break;       \
  case BinOp(B, kFormLeft + kC): if (!ApplyBin<T>(B, ip->imm, acc, acc)) return U; break;  \
  case BinOp(B, kFormLeft + kX): if (!ApplyBin<T>(B, x, acc, acc)) return U; break;        \
  case BinOp(B, kFormLeft + kY): if (!ApplyBin<T>(B, y, acc, acc)) return U; break;        \
  case BinOp(B, kFormStack): { const T a = *--sp; if (!ApplyBin<T>(B, a, acc, acc)) return U; break; }

#define Z_UN_CASE(V) case kUnBase + V: if (!ApplyUn<T>(V, acc, acc)) return U; break;

template <class T> T Run(const EvalProgram<T>& program, T x, T y) {
  const T U = T(kUndefined);
  T local[kLocalStack];
  std::unique_ptr<T[]> heap;
  T* base = local;
  if (program.depth > kLocalStack) {
    heap.reset(new T[static_cast<std::size_t>(program.depth)]);
    base = heap.get();
  }
  T* sp = base;
  T acc = T(0);
  for (const EvalInstruction<T>* ip = program.code.data();; ++ip) {
    switch (ip->op) {
      case kLoad + kC: acc = ip->imm; break;
      case kLoad + kX: acc = x; break;
      case kLoad + kY: acc = y; break;
      case kPushLoad + kC: *sp++ = acc; acc = ip->imm; break;
      case kPushLoad + kX: *sp++ = acc; acc = x; break;
      case kPushLoad + kY: *sp++ = acc; acc = y; break;
      case kReturn + kC: return ip->imm;  // already a result
      case kReturn + kX: return ops::Result(x);
      case kReturn + kY: return ops::Result(y);
      case kReturnAcc: return ops::Result(acc);
      case kReturnBottom: return ops::Result(base[0]);
      Z_UN_CASE(kNeg) Z_UN_CASE(kAbs) Z_UN_CASE(kExp) Z_UN_CASE(kFloor) Z_UN_CASE(kLn)
      Z_UN_CASE(kLog) Z_UN_CASE(kSqrt) Z_UN_CASE(kSin) Z_UN_CASE(kCos) Z_UN_CASE(kAtan)
      Z_UN_CASE(kAsin) Z_UN_CASE(kAcos) Z_UN_CASE(kTan) Z_UN_CASE(kCotan) Z_UN_CASE(kSh)
      Z_UN_CASE(kCh) Z_UN_CASE(kTh) Z_UN_CASE(kArgsh) Z_UN_CASE(kArgch) Z_UN_CASE(kArgth)
      Z_UN_CASE(kCoth) Z_UN_CASE(kArgcoth) Z_UN_CASE(kInv)
      Z_BIN_CASES(kAdd) Z_BIN_CASES(kSub) Z_BIN_CASES(kMul) Z_BIN_CASES(kDiv)
      Z_BIN_CASES(kPow) Z_BIN_CASES(kEq) Z_BIN_CASES(kNe) Z_BIN_CASES(kLt)
      Z_BIN_CASES(kGt) Z_BIN_CASES(kLe) Z_BIN_CASES(kGe)
      default: return U;
    }
  }
}

#undef Z_BIN_CASES
#undef Z_UN_CASE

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

// Without memory for the derived form, the plain walk gives the same values.
double fonction(double x, double y, polonais* p) {
  const expr::EvalForm* form = p->eval_form();
  return form ? expr::Run(form->d, x, y) : expr::fonction_reference(x, y, p);
}

float fonction(float x, float y, polonais* p) {
  const expr::EvalForm* form = p->eval_form();
  return form ? expr::Run(form->f, x, y) : expr::fonction_reference(x, y, p);
}
