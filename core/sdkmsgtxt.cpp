/*
 * Turns text lines into scan messages and back, and plays a whole text through a queue.
 * SDKMsgFromText picks the message class by the first word, then the helpers consume the rest of
 * the line word by word. A null result alone does not mean failure; the error text tells a
 * rejected line from a blank one. SDKRunMessages parses every line before it puts the first
 * message, then takes and prints until a scan end or an empty get. Parse errors therefore raise,
 * while errors from a get become output lines.
 */
#include "core/sdkmsgtxt.h"

#include <charconv>
#include <cstring>
#include <vector>

#include "core/sdkqueue.h"
#include "platform/qoxdefs.h"

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits off the next blank-separated word.
std::string_view Word(std::string_view& s) {
  s = Trim(s);
  size_t n = s.find_first_of(" \t");
  std::string_view w = s.substr(0, n);
  // The remainder keeps its leading blank, which the next Word or Trim removes: "long 5 7" yields
  // "long" and leaves " 5 7". At the end of the line the word comes back empty, and Number rejects
  // it.
  s = n == std::string_view::npos ? std::string_view{} : s.substr(n);
  return w;
}

// Accepts a decimal int32 that fills the whole word, with an optional minus sign but no plus.
// "12x" fails because characters are left over, and 2147483648 fails because it overflows.
bool Number(std::string_view w, int32_t& v) {
  if (w.empty()) return false;
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  return ec == std::errc{} && p == w.data() + w.size();
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::unique_ptr<SDKMsgC> Data(std::string_view rest, std::string* pError) {
  int32_t plane = 0;
  std::string_view s = Trim(rest);
  // The letter p is no hex digit, so a leading p can only start a plane prefix; "p1 0aff" gives
  // plane 1 and the bytes 0a ff.
  if (!s.empty() && s[0] == 'p') {
    std::string_view p = Word(s);
    if (!Number(p.substr(1), plane)) {
      *pError = "bad plane code";
      return nullptr;
    }
  }
  std::vector<uint8_t> bytes;
  // Holds the high digit of a byte until its low digit arrives; -1 means none is waiting. Blanks
  // are skipped without touching it, so "0 a" is still the one byte 0a.
  int hi = -1;
  for (char c : s) {
    if (c == ' ' || c == '\t' || c == '\r') continue;
    int h = Hex(c);
    if (h < 0) {
      *pError = "bad hex digit";
      return nullptr;
    }
    if (hi < 0) {
      hi = h;
    } else {
      bytes.push_back(static_cast<uint8_t>(hi << 4 | h));
      hi = -1;
    }
  }
  if (hi >= 0) {
    *pError = "odd number of hex digits";
    return nullptr;
  }
  auto msg = std::make_unique<SDKMsgDataC<65536>>(plane);
  const auto n = static_cast<int32_t>(bytes.size());
  if (n > msg->GetCapacity()) {
    // More than 65536 bytes do not fit inline and go to a shared buffer of the exact size.
    // SetSharedBuffer takes the message's own reference, so releasing the creator's leaves the
    // message as sole holder and the buffer is freed with it.
    SDKMsgBufferC* buffer = SDKMsgBufferC::Create(static_cast<uint32_t>(n));
    msg->SetMsgSize(0);
    msg->SetSharedBuffer(buffer, 0);
    buffer->Release();
  }
  if (n > 0) std::memcpy(msg->GetMsgData(), bytes.data(), bytes.size());
  // A new message starts with its full capacity as its size, so the real count must be set even
  // when it is 0.
  msg->SetMsgSize(n);
  return msg;
}

}  // namespace

std::unique_ptr<SDKMsgC> SDKMsgFromText(std::string_view line, std::string* pError) {
  std::string ignored;
  if (pError == nullptr) pError = &ignored;
  // Must start empty: bare decides by this string, and SDKRunMessages takes any text in it as a
  // failure.
  pError->clear();
  std::string_view rest = Trim(line);
  if (rest.empty() || rest[0] == '#') return nullptr;
  const std::string_view kind = Word(rest);
  int32_t a = 0, b = 0, c = 0;
  // Reads n numbers into a, b and c in that order, stopping at the first bad one. Text after the
  // last number is an error too, so "ws 5 6" is refused.
  auto numbers = [&](int n) {
    bool ok = Number(Word(rest), a) && (n < 2 || Number(Word(rest), b)) && (n < 3 || Number(Word(rest), c));
    if (ok && !Trim(rest).empty()) ok = false;
    if (!ok) *pError = "bad numbers for " + std::string(kind);
    return ok;
  };
  auto bare = [&]() {
    if (!Trim(rest).empty()) *pError = "unexpected text after " + std::string(kind);
    return pError->empty();
  };
  if (kind == "ws") return numbers(1) ? std::make_unique<SDKMsgWindowStartC>(a) : nullptr;
  if (kind == "wd") return bare() ? std::make_unique<SDKMsgWindowDoneC>() : nullptr;
  if (kind == "np") return bare() ? std::make_unique<SDKMsgNextPageC>() : nullptr;
  if (kind == "sd") return bare() ? std::make_unique<SDKMsgScanDoneC>() : nullptr;
  if (kind == "bar") return bare() ? std::make_unique<SDKMsgBardataReadyC>() : nullptr;
  if (kind == "err") return numbers(1) ? std::make_unique<SDKMsgErrorC>(a) : nullptr;
  // Tags are read as signed, so one above 2147483647 has to be written as the negative number with
  // the same 32 bits.
  if (kind == "long") return numbers(2) ? std::make_unique<SDKMsgTagLongC>(static_cast<uint32_t>(a), b) : nullptr;
  if (kind == "rat") return numbers(3) ? std::make_unique<SDKMsgTagRatC>(static_cast<uint32_t>(a), b, c) : nullptr;
  if (kind == "ascii") {
    if (!Number(Word(rest), a)) {
      *pError = "bad tag for ascii";
      return nullptr;
    }
    // The string copy supplies the terminator that a view lacks, and it lives until the
    // constructor has made its own copy. Blanks inside the text survive, those around it do not,
    // and an empty text is allowed.
    return std::make_unique<SDKMsgTagAsciiC>(static_cast<uint32_t>(a), std::string(Trim(rest)).c_str());
  }
  if (kind == "data") return Data(rest, pError);
  *pError = "unknown message " + std::string(kind);
  return nullptr;
}

// The reverse of SDKMsgFromText, though not every field is written: a tag loses its high word, so
// "long 65537 5" comes back as "long 1 5", and an error loses its time stamp and simulation flag.
std::string SDKMsgToText(SDKMsgC& msg) {
  switch (msg.GetType()) {
    case SDK_MSG_WINDOW_START:
      return "ws " + std::to_string(static_cast<SDKMsgWindowStartC&>(msg).GetValue());
    case SDK_MSG_WINDOW_DONE:
      return "wd";
    case SDK_MSG_NEXTPAGE:
      return "np";
    case SDK_MSG_SCAN_DONE:
      return "sd";
    case SDK_MSG_BARDATAREADY:
      return "bar";
    case SDK_MSG_ERROR:
      return "err " + std::to_string(static_cast<SDKMsgErrorC&>(msg).GetError());
    case SDK_MSG_TAG_LONG: {
      auto& t = static_cast<SDKMsgTagLongC&>(msg);
      return "long " + std::to_string(t.GetTagID()) + " " + std::to_string(t.GetValue());
    }
    case SDK_MSG_TAG_RAT: {
      auto& t = static_cast<SDKMsgTagRatC&>(msg);
      return "rat " + std::to_string(t.GetTagID()) + " " + std::to_string(t.GetNumerator()) + " " +
             std::to_string(t.GetDenominator());
    }
    case SDK_MSG_TAG_ASCII: {
      auto& t = static_cast<SDKMsgTagAsciiC&>(msg);
      return "ascii " + std::to_string(t.GetTagID()) + " " + t.GetValue();
    }
    case SDK_MSG_DATA: {
      auto& d = static_cast<SDKMsgDataBaseC&>(msg);
      std::string s = "data ";
      if (d.GetPlane() != 0) s += "p" + std::to_string(d.GetPlane()) + " ";
      static constexpr char kDigits[] = "0123456789abcdef";
      const uint8_t* p = d.GetMsgData();
      for (int32_t i = 0; i < d.GetMsgSize(); ++i) {
        // High digit first, as Data expects: the byte 10 becomes "0a".
        s += kDigits[p[i] >> 4];
        s += kDigits[p[i] & 15];
      }
      return s;
    }
    default:
      // The leading # makes the line a comment if it is read back.
      return "# message type " + std::to_string(msg.GetType());
  }
}

std::string SDKRunMessages(SDKScanQueueC& queue, std::string_view text, std::string* pError) {
  std::vector<std::unique_ptr<SDKMsgC>> msgs;
  int lineNo = 0;
  while (!text.empty()) {
    const size_t n = text.find('\n');
    const std::string_view line = text.substr(0, n);
    text = n == std::string_view::npos ? std::string_view{} : text.substr(n + 1);
    // Blank and comment lines count as well, so the number in an error matches the text as given.
    ++lineNo;
    std::string error;
    std::unique_ptr<SDKMsgC> msg = SDKMsgFromText(line, &error);
    if (!error.empty()) {
      if (pError) *pError = "line " + std::to_string(lineNo) + ": " + error;
      SDKRaise(QOX_ERR_PARAM);
    }
    if (msg) msgs.push_back(std::move(msg));
  }
  // Looks at the last message only: "sd" followed by "ws 1" still gets a closing scan end.
  if (msgs.empty() || msgs.back()->GetType() != SDK_MSG_SCAN_DONE) msgs.push_back(std::make_unique<SDKMsgScanDoneC>());
  // Everything is put before anything is taken: no limit may pause the put.
  queue.SetPagesAheadLimit(0);
  queue.SetByteLimit(0xFFFFFFFFu);
  for (std::unique_ptr<SDKMsgC>& m : msgs) queue.PutBuffer(std::move(m));

  std::string out;
  for (;;) {
    std::unique_ptr<SDKMsgC> msg;
    try {
      msg = queue.GetBuffer(1000, {}, 0);
    } catch (const SDKErrorC& e) {
      // A raised get is recorded and the loop goes on, so messages behind the error still reach
      // the output.
      out += "raise " + std::to_string(e.Error()) + "\n";
      continue;
    }
    if (!msg) break;
    out += SDKMsgToText(*msg) + "\n";
    if (msg->GetType() == SDK_MSG_SCAN_DONE) break;
  }
  return out;
}
