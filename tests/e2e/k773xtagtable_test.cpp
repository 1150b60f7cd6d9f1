// Every tag's value and choice through the exported entry point, as a host lists them, for the
// model codes 150 and -1, in grey and in black and white, both sides selected and the back side
// alone: the same with the driver's choice cache off and on, and as the recorded table holds them.
// QOX_WRITE_GOLDEN=1 records the table anew (tests/e2e/recorded/k773x_tags.txt).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/k773xrows.h"
#include "tests/e2e/k773xhost.h"
#include "tests/e2e/kitids.h"
#include "tests/support/choice_text.h"

namespace {

using e2e::RealModule;
using e2e::TagParam;

using e2e::kit::kBitsPerSample, e2e::kit::kSamplesPerPixel, e2e::kit::kWindow;
constexpr uint16_t kAddressTags[] = {1299, 1681};  // the host's callbacks: addresses, not settings
constexpr uint16_t kWholeList = 8;                  // more elements are listed as their sum
constexpr const char* kTableFile = QOX_RECORDED_DIR "/k773x_tags.txt";

bool IsAddressTag(uint16_t wId) {
  for (uint16_t a : kAddressTags)
    if (a == wId) return true;
  return false;
}

// The first row from `row` on that carries the id, as zena-scan names the tags.
std::string NameOf(uint16_t wId, size_t& row) {
  for (size_t i = row; i < kK773xTagCount; ++i)
    if (K773xRow(i).id.wId == wId) {
      row = i + 1;
      return K773xRow(i).pszName;
    }
  return "?";
}

// One driver's answers to the listing messages, as text.
class ListerC {
 public:
  explicit ListerC(qoxhost::DriverC& drv) : m_drv(drv) {}

  std::string Table() {
    std::ostringstream out;
    size_t row = 0;
    for (uint16_t i = 0;; ++i) {
      int32_t id = 0;
      if (m_drv.Send(QOX_DRV_GET_LONG, TagParam(0, i), reinterpret_cast<QoxParam>(&id)) != 0) break;
      const auto wId = static_cast<uint16_t>(id);
      const std::string name = NameOf(wId, row);
      if (!IsAddressTag(wId)) out << Tag(wId, name) << '\n';
    }
    return out.str();
  }

 private:
  template <class T>
  T Out(uint16_t wMsg, uint16_t wTagID, uint16_t wHigh = 0) {
    T v{};
    m_lLast = m_drv.Send(wMsg, TagParam(wTagID, wHigh), reinterpret_cast<QoxParam>(&v));
    return v;
  }
  // A number answer, or the error it gave.
  template <class T>
  std::string Number(uint16_t wMsg, uint16_t wTagID, uint16_t wHigh = 0) {
    T v = Out<T>(wMsg, wTagID, wHigh);
    return m_lLast != 0 ? Error() : std::to_string(v);
  }
  std::string Ratio(uint16_t wMsg, uint16_t wTagID, uint16_t wHigh = 0) {
    int32_t v[2] = {0, 0};
    m_lLast = m_drv.Send(wMsg, TagParam(wTagID, wHigh), reinterpret_cast<QoxParam>(v));
    if (m_lLast != 0) return Error();
    return RatioText(v[0], v[1]);
  }
  std::string Text(uint16_t wMsg, uint16_t wTagID, uint16_t wHigh, size_t iSize) {
    std::vector<char> buffer(iSize + 1, '\0');
    m_lLast = m_drv.Send(wMsg, TagParam(wTagID, wHigh), reinterpret_cast<QoxParam>(buffer.data()));
    if (m_lLast != 0) return Error();
    std::string text(1, '"');
    text.append(buffer.data()).push_back('"');
    return text;
  }
  std::string Error() const {
    char text[24];
    std::snprintf(text, sizeof text, "!%08x", static_cast<unsigned>(m_lLast));
    return text;
  }
  std::string Value(uint16_t wType, uint16_t wTagID, uint16_t wIndex) {
    return wType == SDK_TYPE_RATIONAL ? Ratio(QOX_DRV_GET_RATIONAL, wTagID, wIndex)
                                      : Number<int32_t>(QOX_DRV_GET_LONG, wTagID, wIndex);
  }
  std::string Entry(uint16_t wType, uint16_t wTagID, uint16_t wEntry) {
    if (wType == SDK_TYPE_RATIONAL) return Ratio(QOX_DRV_CHOICE_RATIONAL, wTagID, wEntry);
    if (wType == SDK_TYPE_ASCII) return "";
    return Number<int32_t>(QOX_DRV_CHOICE_LONG, wTagID, wEntry);
  }

  std::string Tag(uint16_t wTagID, const std::string& name) {
    const auto type = Out<uint16_t>(QOX_DRV_GET_TYPE, wTagID);
    std::ostringstream s;
    s << wTagID << ' ' << name << " t" << type;
    s << " text=" << Text(QOX_DRV_GET_ASCII, wTagID, 511, 511);
    const int32_t length = Out<int32_t>(QOX_DRV_GET_LENGTH, wTagID);
    s << " n=" << (m_lLast != 0 ? Error() : std::to_string(length));
    if (type != SDK_TYPE_ASCII && m_lLast == 0) {
      if (length <= kWholeList) {
        s << " v=";
        for (int32_t i = 0; i < length; ++i) s << (i ? "," : "") << Value(type, wTagID, static_cast<uint16_t>(i));
      } else {
        int64_t sum = 0;
        for (int32_t i = 0; i < length; ++i) sum += Out<int32_t>(QOX_DRV_GET_LONG, wTagID, static_cast<uint16_t>(i));
        s << " sum=" << sum;
      }
    }
    s << " twain=" << Number<int32_t>(QOX_DRV_GET_TWAIN_INFO, wTagID);
    s << " def=";
    if (type == SDK_TYPE_ASCII)
      s << Text(QOX_DRV_GET_ASCII_DEFAULT, wTagID, 511, 511);
    else if (type == SDK_TYPE_RATIONAL)
      s << Ratio(QOX_DRV_GET_RATIONAL_DEFAULT, wTagID);
    else
      s << Number<int32_t>(QOX_DRV_GET_LONG_DEFAULT, wTagID);
    s << " defn=" << Number<int32_t>(QOX_DRV_GET_LENGTH_DEFAULT, wTagID);
    const auto flags = Out<uint32_t>(QOX_DRV_CHOICE_FLAGS, wTagID);
    if (m_lLast != 0) return s.str() + " choice=" + Error();
    const auto count = Out<uint16_t>(QOX_DRV_CHOICE_COUNT, wTagID);
    s << " choice=" << std::hex << flags << std::dec << '/' << count;
    if (flags == SDK_CHOICE_RANGE) {
      s << " [" << Entry(type, wTagID, SDK_ENTRY_FIRST) << ".." << Entry(type, wTagID, SDK_ENTRY_LAST) << " by "
        << Entry(type, wTagID, SDK_ENTRY_STEP) << ']';
    } else if (flags == SDK_CHOICE_LIST) {
      s << " {";
      for (uint16_t e = 0; e < count; ++e) {
        const uint16_t size = Out<uint16_t>(QOX_DRV_CHOICE_ASCII_LEN, wTagID, e);
        s << (e ? " | " : "") << Entry(type, wTagID, e) << Text(QOX_DRV_CHOICE_ASCII, wTagID, e, size);
      }
      s << '}';
    }
    return s.str();
  }

  qoxhost::DriverC& m_drv;
  QoxResult m_lLast = 0;
};

struct CaseC {
  const char* lpszName;
  bool bMinus1;     // model code -1 forced
  int32_t lBits;    // BitsPerSample: 8 grey, 1 black and white
};

constexpr CaseC kCases[] = {
    {"150 grey", false, 8},
    {"150 black and white", false, 1},
    {"-1 grey", true, 8},
    {"-1 black and white", true, 1},
};

class K773xTagTable : public e2e::K773xModule {
 protected:
  // No log: the listings are long.
  void Configure() override { settings.Write("setscan.ini", "[Scanner]\nTransport=emulator\n"); }

  // The listings of one case by a freshly started driver: both sides selected, then the back side
  // alone when the model has windows.
  std::string Listings(const CaseC& c) {
    settings.Write("setscan.ini", "[Scanner]\nTransport=emulator\n");
    hooks->pfnForceModelCode(c.bMinus1, -1);
    qoxhost::DriverC d{RealModule()};
    EXPECT_EQ(d.Open(), 0);
    EXPECT_EQ(d.Send(QOX_DRV_SDRIVER), 0) << c.lpszName;
    e2e::TagCallsC calls(d);
    EXPECT_EQ(calls.SetLong(kSamplesPerPixel, 1), 0);
    EXPECT_EQ(calls.SetLong(kBitsPerSample, c.lBits), 0);
    std::string text = std::string("== ") + c.lpszName + "\n" + ListerC(d).Table();
    if (calls.SetLong(kWindow, -1) == 0 && calls.Long(kWindow) == -1)
      text += std::string("== ") + c.lpszName + ", back side\n" + ListerC(d).Table();
    d.Close();
    hooks->pfnForceModelCode(false, 0);
    return text;
  }

  // Every case, with the choice cache as asked.
  std::string AllListings(bool bCache) {
    hooks->pfnUseChoiceCache(bCache);
    std::string text;
    for (const CaseC& c : kCases) text += Listings(c);
    hooks->pfnUseChoiceCache(true);
    return text;
  }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The lines that differ, at most a few of them, as test failures.
void ExpectSameLines(const std::string& got, const std::string& want, const char* lpszWhat) {
  const std::vector<std::string> a = Lines(got), b = Lines(want);
  EXPECT_EQ(a.size(), b.size()) << lpszWhat;
  int shown = 0;
  for (size_t i = 0; i < std::max(a.size(), b.size()) && shown < 12; ++i) {
    const std::string x = i < a.size() ? a[i] : "<none>", y = i < b.size() ? b[i] : "<none>";
    if (x != y) {
      ADD_FAILURE() << lpszWhat << ", line " << i + 1 << ":\n  got:  " << x << "\n  want: " << y;
      ++shown;
    }
  }
}

TEST_F(K773xTagTable, EveryTagAnswersTheSameWithTheChoiceCacheOffAndOnAndAsRecorded) {
  const std::string off = AllListings(false);
  const std::string on = AllListings(true);
  ExpectSameLines(on, off, "cache on against cache off");
  if (std::getenv("QOX_WRITE_GOLDEN")) {
    std::ofstream(kTableFile, std::ios::binary | std::ios::trunc) << on;
    GTEST_SKIP() << "recorded " << kTableFile;
  }
  std::ifstream in(kTableFile, std::ios::binary);
  ASSERT_TRUE(in.good()) << kTableFile << " is missing: QOX_WRITE_GOLDEN=1 records it";
  std::ostringstream recorded;
  recorded << in.rdbuf();
  ExpectSameLines(on, recorded.str(), "the recorded table");
}

}  // namespace
