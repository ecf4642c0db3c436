// Candidates are tried from the longest down, so the first that fits keeps the most text.
#include "toolbox/textutils/Truncation.h"

#include <vector>

namespace toolbox::textutils {
namespace {

// Builds one truncated form holding kept bytes of text plus the ellipsis. For the middle the head
// gets the odd byte: kept 5 gives head 3 and tail 2, so "abcdefgh" becomes "abc…gh". Callers pass
// kept below text.size(), so the tail never reaches into the head.
std::string Candidate(const std::string& text, std::size_t kept, TruncWhere where) {
  std::string out;
  if (where == TruncWhere::kEnd) {
    out = text.substr(0, kept);
    out += char(kEllipsis);
  } else {
    const std::size_t head = (kept + 1) / 2;
    const std::size_t tail = kept - head;
    out = text.substr(0, head);
    out += char(kEllipsis);
    out += text.substr(text.size() - tail);
  }
  return out;
}

int Width(const std::string& s, const MeasureText& measure) {
  return measure(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

}  // namespace

TruncResult TruncateToWidth(std::string& text, int width, TruncWhere where,
                            const MeasureText& measure) {
  if (Width(text, measure) <= width) return TruncResult::kNotTruncated;
  // Starts at one byte less than the whole text, which has already failed to fit, so the ellipsis
  // always replaces at least one character. The last try, kept 0, is the ellipsis alone; if even
  // that is too wide the loop ends and the text is cleared.
  for (std::size_t kept = text.size(); kept-- > 0;) {
    std::string candidate = Candidate(text, kept, where);
    if (Width(candidate, measure) <= width) {
      text = std::move(candidate);
      return TruncResult::kTruncated;
    }
  }
  text.clear();
  return TruncResult::kTruncated;
}

TruncResult TruncateUTF8ToWidth(std::string& text, int width, TruncWhere where,
                                const MeasureText& measure) {
  if (Width(text, measure) <= width) return TruncResult::kNotTruncated;
  // Where each character starts: continuation bytes (10xxxxxx) start none.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  const std::size_t count = starts.size();
  // prefix(n) ends where character n starts, or at the end of the text when n reaches count.
  // suffix(n) starts at the last n characters; for n 0 it is empty, because starts[count] does not
  // exist.
  auto prefix = [&](std::size_t n) { return text.substr(0, n < count ? starts[n] : text.size()); };
  auto suffix = [&](std::size_t n) {
    return n == 0 ? std::string() : text.substr(starts[count - n]);
  };
  static const std::string kEllipsisUTF8 = "\xE2\x80\xA6";
  // The same descending search as TruncateToWidth, counting whole characters rather than bytes, so
  // no multi-byte character is ever split.
  for (std::size_t kept = count; kept-- > 0;) {
    std::string candidate;
    if (where == TruncWhere::kEnd) {
      candidate = prefix(kept) + kEllipsisUTF8;
    } else {
      const std::size_t head = (kept + 1) / 2;
      candidate = prefix(head) + kEllipsisUTF8 + suffix(kept - head);
    }
    if (Width(candidate, measure) <= width) {
      text = std::move(candidate);
      return TruncResult::kTruncated;
    }
  }
  text.clear();
  return TruncResult::kTruncated;
}

}  // namespace toolbox::textutils
