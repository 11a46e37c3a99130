// A strict JSON reader (RFC 8259) for the tests and the fuzzer: one value
// with optional blanks around it, strings of well-formed UTF-8 with only the
// standard escapes (a \u surrogate only as a pair), numbers in the JSON
// grammar, no repeated member names, nesting at most 64 deep. It builds a
// small tree so that tests can read the members.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mdtest::json {

// Reads one JSON text by recursive descent and builds a tree of Value nodes from it. Check is the
// short way in: it runs a Parser over the text and returns an empty string or the reason for the
// failure. The Parser moves one cursor, i_, through the text; a parse step starts on the first
// character of its construct and leaves the cursor just behind it. A failure is recorded by Fail
// and handed up as false through the callers, which stop at once. A Parser keeps its cursor and
// error, so it serves for one Parse call.
struct Value {
  enum class Type { Null, Bool, Number, String, Array, Object };
  Type type = Type::Null;
  bool boolean = false;
  std::string text;            // Number: its literal; String: its code points as UTF-8
  // For an object, items[i] is the value of names[i], and ParseObject pushes to both together. For
  // the other types names stays empty, so Find returns null without looking at type.
  std::vector<Value> items;        // Array; Object: the members' values
  std::vector<std::string> names;  // Object: the members' names, in order

  [[nodiscard]] bool IsNull() const { return type == Type::Null; }
  // The member `name` of an object, or null when there is none.
  [[nodiscard]] const Value* Find(std::string_view name) const {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return &items[i];
    return nullptr;
  }
  // A missing name gives a shared Null value instead of failing, so lookups can be chained:
  // v["a"]["b"] is Null even when "a" is absent. A member whose value is null looks the same; only
  // Find tells the two apart.
  [[nodiscard]] const Value& operator[](std::string_view name) const {
    static const Value kMissing{};
    const Value* v = Find(name);
    return v ? *v : kMissing;
  }
  // A Number's value as an unsigned integer (0 when it is none).
  [[nodiscard]] uint64_t Unsigned() const {
    uint64_t v = 0;
    if (type != Type::Number) return 0;
    for (char c : text) {
      // A sign, point or exponent also ends in 0, so "1e3" gives 0 and not 1000.
      if (c < '0' || c > '9') return 0;
      v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    return v;
  }
};

// The code points of a UTF-8 string (which Parse has checked).
inline std::vector<uint32_t> CodePoints(std::string_view s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<uint8_t>(s[i]);
    // The lead octet alone decides the length, which is enough only for checked input. For E2 82
    // AC n is 3 and cp starts as 2, becomes 0x82 and ends as 0x20AC.
    const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1Fu) : n == 3 ? (c & 0x0Fu) : (c & 0x07u);
    for (size_t k = 1; k < n && i + k < s.size(); ++k) cp = cp << 6 | (static_cast<uint8_t>(s[i + k]) & 0x3Fu);
    out.push_back(cp);
    i += n;
  }
  return out;
}

class Parser {
 public:
  // Only a view is kept, so the text must outlive the parser.
  explicit Parser(std::string_view s) : s_(s) {}

  // Parses the whole text as one value; on failure returns false and error()
  // tells what and where.
  bool Parse(Value* out) {
    Blanks();
    if (!ParseValue(out, 0)) return false;
    Blanks();
    // This also catches a leading zero: for "01" ParseNumber stops behind the 0, and the 1 is left
    // over at offset 1.
    if (i_ != s_.size()) return Fail("text after the value");
    return true;
  }
  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  bool Fail(const char* what) {
    // The first message wins, and the offset is where the cursor stands at that moment.
    if (error_.empty()) error_ = std::string(what) + " at offset " + std::to_string(i_);
    return false;
  }
  [[nodiscard]] bool At(char c) const { return i_ < s_.size() && s_[i_] == c; }
  void Blanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }
  bool Word(std::string_view w) {
    // substr shortens itself at the end of the text, so "tru" simply compares unequal. Letters
    // behind the word, as in "truex", are left for the caller to reject.
    if (s_.substr(i_, w.size()) != w) return Fail("bad literal");
    i_ += w.size();
    return true;
  }

  bool ParseValue(Value* v, int depth) {
    // The outermost value has depth 0, so a value inside 64 containers passes and one inside 65
    // fails. This bounds the recursion.
    if (depth > 64) return Fail("nesting too deep");
    if (i_ >= s_.size()) return Fail("value expected");
    switch (s_[i_]) {
      case '{': return ParseObject(v, depth);
      case '[': return ParseArray(v, depth);
      case '"': v->type = Value::Type::String; return ParseString(&v->text);
      case 't': v->type = Value::Type::Bool; v->boolean = true; return Word("true");
      // boolean is left at its initial false, so v has to be a fresh Value.
      case 'f': v->type = Value::Type::Bool; return Word("false");
      case 'n': v->type = Value::Type::Null; return Word("null");
      // Whatever starts no other value lands here, and ParseNumber rejects it as a bad number.
      default: v->type = Value::Type::Number; return ParseNumber(&v->text);
    }
  }

  bool ParseObject(Value* v, int depth) {
    v->type = Value::Type::Object;
    ++i_;
    Blanks();
    if (At('}')) {
      ++i_;
      return true;
    }
    for (;;) {
      Blanks();
      // A name is required after a comma too, so {"a":1,} fails here.
      if (!At('"')) return Fail("member name expected");
      std::string name;
      if (!ParseString(&name)) return false;
      if (v->Find(name) != nullptr) return Fail("repeated member name");
      Blanks();
      if (!At(':')) return Fail("':' expected");
      ++i_;
      Blanks();
      Value member;
      if (!ParseValue(&member, depth + 1)) return false;
      v->names.push_back(std::move(name));
      v->items.push_back(std::move(member));
      Blanks();
      if (At(',')) {
        ++i_;
        continue;
      }
      if (At('}')) {
        ++i_;
        return true;
      }
      return Fail("',' or '}' expected");
    }
  }

  bool ParseArray(Value* v, int depth) {
    v->type = Value::Type::Array;
    ++i_;
    Blanks();
    if (At(']')) {
      ++i_;
      return true;
    }
    for (;;) {
      Blanks();
      Value item;
      // After a comma the loop demands another value; in [1,] the bracket reaches ParseNumber and
      // fails.
      if (!ParseValue(&item, depth + 1)) return false;
      v->items.push_back(std::move(item));
      Blanks();
      if (At(',')) {
        ++i_;
        continue;
      }
      if (At(']')) {
        ++i_;
        return true;
      }
      return Fail("',' or ']' expected");
    }
  }

  bool ParseNumber(std::string* out) {
    const size_t start = i_;
    const auto digit = [this] { return i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9'; };
    if (At('-')) ++i_;
    // A leading 0 is the whole integer part; digits after it are not consumed.
    if (At('0')) {
      ++i_;
    } else if (digit()) {
      while (digit()) ++i_;
    } else {
      return Fail("bad number");
    }
    if (At('.')) {
      ++i_;
      if (!digit()) return Fail("bad fraction");
      while (digit()) ++i_;
    }
    if (At('e') || At('E')) {
      ++i_;
      if (At('+') || At('-')) ++i_;
      if (!digit()) return Fail("bad exponent");
      while (digit()) ++i_;
    }
    *out = std::string(s_.substr(start, i_ - start));
    return true;
  }

  static void PutUtf8(std::string* out, uint32_t cp) {
    if (cp < 0x80) {
      *out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      *out += static_cast<char>(0xC0 | cp >> 6);
      *out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *out += static_cast<char>(0xE0 | cp >> 12);
      *out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      *out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *out += static_cast<char>(0xF0 | cp >> 18);
      *out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
      *out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      *out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  bool Hex4(uint32_t* v) {
    // The cursor never passes the end of the text, so the subtraction cannot wrap.
    if (s_.size() - i_ < 4) return Fail("short \\u escape");
    *v = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = s_[i_++];
      uint32_t d;
      if (c >= '0' && c <= '9') {
        d = static_cast<uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        d = static_cast<uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        d = static_cast<uint32_t>(c - 'A' + 10);
      } else {
        return Fail("bad \\u escape");
      }
      *v = *v << 4 | d;
    }
    return true;
  }

  // One UTF-8 sequence from i_: well-formed, shortest form, no surrogate,
  // at most U+10FFFF.
  bool Utf8(std::string* out) {
    const auto c = static_cast<uint8_t>(s_[i_]);
    int n;
    uint32_t cp;
    // C0 and C1 could only begin overlong forms, so they are refused here, and the overlong test
    // below needs to look at three and four octets only.
    if (c >= 0xC2 && c <= 0xDF) {
      n = 2;
      cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 3;
      cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 4;
      cp = c & 0x07u;
    } else {
      return Fail("bad UTF-8 lead octet");
    }
    if (s_.size() - i_ < static_cast<size_t>(n)) return Fail("truncated UTF-8");
    for (int k = 1; k < n; ++k) {
      const auto t = static_cast<uint8_t>(s_[i_ + static_cast<size_t>(k)]);
      if ((t & 0xC0) != 0x80) return Fail("bad UTF-8 continuation");
      cp = cp << 6 | (t & 0x3Fu);
    }
    // The value shows what the lead octet cannot: E0 9F BF gives 0x7FF, which fits in two octets.
    // Likewise ED A0 80 gives the surrogate 0xD800, and F4 90 80 80 gives 0x110000.
    if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000)) return Fail("overlong UTF-8");
    if (cp >= 0xD800 && cp <= 0xDFFF) return Fail("UTF-8 surrogate");
    if (cp > 0x10FFFF) return Fail("UTF-8 beyond U+10FFFF");
    out->append(s_.substr(i_, static_cast<size_t>(n)));
    i_ += static_cast<size_t>(n);
    return true;
  }

  bool ParseString(std::string* out) {
    ++i_;  // the opening quote
    for (;;) {
      if (i_ >= s_.size()) return Fail("unterminated string");
      // The octet is taken as unsigned because a signed char would make the octets from 0x80 up
      // negative, and they would fail the control test below.
      const auto c = static_cast<uint8_t>(s_[i_]);
      if (c == '"') {
        ++i_;
        return true;
      }
      if (c < 0x20) return Fail("control octet in a string");
      if (c >= 0x80) {
        if (!Utf8(out)) return false;
        continue;
      }
      if (c != '\\') {
        *out += static_cast<char>(c);
        ++i_;
        continue;
      }
      ++i_;
      if (i_ >= s_.size()) return Fail("unterminated escape");
      const char e = s_[i_++];
      switch (e) {
        case '"': *out += '"'; break;
        case '\\': *out += '\\'; break;
        case '/': *out += '/'; break;
        case 'b': *out += '\b'; break;
        case 'f': *out += '\f'; break;
        case 'n': *out += '\n'; break;
        case 'r': *out += '\r'; break;
        case 't': *out += '\t'; break;
        case 'u': {
          uint32_t cp = 0;
          if (!Hex4(&cp)) return false;
          if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail("lone low surrogate");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            uint32_t low = 0;
            if (s_.substr(i_, 2) != "\\u") return Fail("high surrogate without its pair");
            i_ += 2;
            if (!Hex4(&low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("high surrogate without its pair");
            // Each half carries ten bits. For D83D DE00 this is 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          PutUtf8(out, cp);
          break;
        }
        default: return Fail("bad escape");
      }
    }
  }

  std::string_view s_;
  size_t i_ = 0;
  std::string error_;
};

// Check parses `text`: an empty string when it is one valid JSON value, else
// the reason.
inline std::string Check(std::string_view text, Value* out = nullptr) {
  // Parsing goes into a local value, so *out is untouched when the text is invalid.
  Value v;
  Parser p(text);
  if (!p.Parse(&v)) return p.error();
  if (out != nullptr) *out = std::move(v);
  return {};
}

}  // namespace mdtest::json
