#include "device/sdkcmd.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/sdkprint.h"

namespace {

static_assert(SDKCmdShift[0x01] == 0 && SDKCmdShift[0x0E] == 1 && SDKCmdShift[0xE0] == 5 &&
              SDKCmdShift[0x05] == 99 && SDKCmdShift[0] == 99);

constexpr char kRule[] = "--- ----- ------------------------- ---------- ----------- -----\n";
constexpr int kBytesColumn = 47;  // width of a row's leading columns

}  // namespace

void SDKCmdFieldC::Define(const SDKCmdFieldDefC& def) {
  m_pszName = def.pszName;
  m_lType = def.lType;
  m_lSize = def.lSize < 0 ? 0 : def.lSize;
  m_ucMask = def.lType == SDK_CMD_BIT ? def.ucMask : 0;
  m_dwDefault = def.dwDefault;
  m_defaultBytes = def.defaultBytes;
  m_pData = nullptr;
}

uint8_t SDKCmdFieldC::GetByte() const { return m_pData ? m_pData[0] : 0; }

uint16_t SDKCmdFieldC::GetWord() const {
  return m_pData ? static_cast<uint16_t>(m_pData[0] << 8 | m_pData[1]) : 0;
}

uint32_t SDKCmdFieldC::Get24() const {
  return m_pData ? static_cast<uint32_t>(m_pData[0]) << 16 | m_pData[1] << 8 | m_pData[2] : 0;
}

uint32_t SDKCmdFieldC::GetDword() const {
  if (!m_pData) return 0;
  return static_cast<uint32_t>(m_pData[0]) << 24 | static_cast<uint32_t>(m_pData[1]) << 16 |
         static_cast<uint32_t>(m_pData[2]) << 8 | m_pData[3];
}

uint8_t SDKCmdFieldC::GetBits() const {
  if (!m_pData || m_ucMask == 0) return 0;
  return static_cast<uint8_t>((m_pData[0] & m_ucMask) >> SDKCmdShift[m_ucMask]);
}

void SDKCmdFieldC::SetByte(uint32_t v) {
  if (m_pData) m_pData[0] = static_cast<uint8_t>(v);
}

void SDKCmdFieldC::SetWord(uint32_t v) {
  if (!m_pData) return;
  m_pData[0] = static_cast<uint8_t>(v >> 8);
  m_pData[1] = static_cast<uint8_t>(v);
}

void SDKCmdFieldC::Set24(uint32_t v) {
  if (!m_pData) return;
  m_pData[0] = static_cast<uint8_t>(v >> 16);
  m_pData[1] = static_cast<uint8_t>(v >> 8);
  m_pData[2] = static_cast<uint8_t>(v);
}

void SDKCmdFieldC::SetDword(uint32_t v) {
  if (!m_pData) return;
  m_pData[0] = static_cast<uint8_t>(v >> 24);
  m_pData[1] = static_cast<uint8_t>(v >> 16);
  m_pData[2] = static_cast<uint8_t>(v >> 8);
  m_pData[3] = static_cast<uint8_t>(v);
}

void SDKCmdFieldC::SetBits(uint32_t v) {
  if (!m_pData || m_ucMask == 0) return;
  uint8_t bits = static_cast<uint8_t>((v << SDKCmdShift[m_ucMask]) & m_ucMask);
  m_pData[0] = static_cast<uint8_t>((m_pData[0] & ~m_ucMask) | bits);
}

uint32_t SDKCmdFieldC::Get() const {
  switch (m_lType) {
    case SDK_CMD_BYTE: return GetByte();
    case SDK_CMD_WORD: return GetWord();
    case SDK_CMD_24: return Get24();
    case SDK_CMD_DWORD: return GetDword();
    case SDK_CMD_BIT: return GetBits();
    default: return 0;
  }
}

void SDKCmdFieldC::Set(uint32_t v) {
  switch (m_lType) {
    case SDK_CMD_BYTE: SetByte(v); break;
    case SDK_CMD_WORD: SetWord(v); break;
    case SDK_CMD_24: Set24(v); break;
    case SDK_CMD_DWORD: SetDword(v); break;
    case SDK_CMD_BIT: SetBits(v); break;
    default: break;
  }
}

void SDKCmdFieldC::SetDefault() {
  switch (m_lType) {
    case SDK_CMD_BITFIELD:
      SetByte(0);
      break;
    case SDK_CMD_BYTES:
    case SDK_CMD_STRING:
      if (m_pData && m_lSize > 0) {
        size_t n = std::min(m_defaultBytes.size(), static_cast<size_t>(m_lSize));
        if (n) std::memcpy(m_pData, m_defaultBytes.data(), n);
        std::memset(m_pData + n, 0, static_cast<size_t>(m_lSize) - n);
      }
      break;
    default:
      Set(m_dwDefault);
      break;
  }
}

void SDKCmdC::Construct(std::span<SDKCmdFieldC> fields, std::span<const SDKCmdFieldDefC> table,
                        const char* lpszName) {
  m_fields = fields;
  for (size_t i = 0; i < fields.size(); ++i) fields[i].Define(table[i]);
  if (Build(lpszName) != 0) SDKDebugPrint(0, "WARNING: Problem initializing CMD %s\n", m_pszName);
}

int32_t SDKCmdC::Build(const char* lpszName) {
  m_pszName = lpszName ? lpszName : "";
  size_t total = 0;
  for (const SDKCmdFieldC& f : m_fields) total += static_cast<size_t>(f.m_lSize);
  m_pBuffer = std::make_unique<uint8_t[]>(total);
  int32_t result = 0;
  uint8_t* pos = m_pBuffer.get();
  for (SDKCmdFieldC& f : m_fields) {
    if (f.m_lType == SDK_CMD_BIT) {
      // A sub-field lives in the byte before it; without one, or with a bad mask, it is inert.
      if (SDKCmdShift[f.m_ucMask] == SDK_CMD_BAD_MASK || pos == m_pBuffer.get()) {
        f.m_ucMask = 0;
        result = SDK_CMD_BAD_MASK;
      }
      f.m_pData = pos == m_pBuffer.get() ? nullptr : pos - 1;
    } else {
      f.m_pData = pos;
    }
    f.SetDefault();
    pos += f.m_lSize;
  }
  m_dwSize = static_cast<uint32_t>(total);
  return result;
}

void SDKCmdC::Dump(int32_t lCategory) const { Dump(lCategory, SDKDebugLog()); }

void SDKCmdC::Dump(int32_t lCategory, SDKDebugLogC& log) const {
  if (!log.Passes(lCategory)) return;
  log.Print(lCategory, "Dump of \"%s\" (%d bytes):\n", m_pszName, static_cast<int>(m_dwSize));
  log.Print(lCategory, "Off Size  Name                      Decimal    Bytes       Ascii\n");
  log.Print(lCategory, "%s", kRule);
  int offset = 0;
  for (const SDKCmdFieldC& f : m_fields) {
    char row[256];
    int n = 0;
    switch (f.m_lType) {
      case SDK_CMD_BYTE:
        n = std::snprintf(row, sizeof row, "%-3d byte  %-25s %-10d ", offset, f.m_pszName, f.GetByte());
        break;
      case SDK_CMD_WORD:
        n = std::snprintf(row, sizeof row, "%-3d word  %-25s %-10d ", offset, f.m_pszName, f.GetWord());
        break;
      case SDK_CMD_24:
        n = std::snprintf(row, sizeof row, "%-3d 3     %-25s %-10d ", offset, f.m_pszName, static_cast<int>(f.Get24()));
        break;
      case SDK_CMD_DWORD:
        n = std::snprintf(row, sizeof row, "%-3d dword %-25s %-10d ", offset, f.m_pszName,
                          static_cast<int32_t>(f.GetDword()));
        break;
      case SDK_CMD_BITFIELD:
        n = std::snprintf(row, sizeof row, "%-3d btfld %-25s %-10s ", offset, "", "");
        break;
      case SDK_CMD_BIT:
        n = std::snprintf(row, sizeof row, "%-3d bit   %-25s %-10d ", offset - 1, f.m_pszName, f.GetBits());
        break;
      case SDK_CMD_BYTES:
      case SDK_CMD_STRING:
        n = std::snprintf(row, sizeof row, "%-3d %-3d   %-25s %10s ", offset, static_cast<int>(f.m_lSize),
                          f.m_pszName, "");
        break;
      default:
        log.Print(lCategory, "Warning: CMDType not recognized");
        offset += f.m_lSize;
        continue;
    }
    if (f.m_lType != SDK_CMD_BIT && f.m_pData) {
      // The bytes in groups of four, then the same four as characters; a longer field goes on
      // in rows that line up under the Bytes column.
      for (int start = 0; start < f.m_lSize; start += 4) {
        if (start > 0) {
          log.Print(lCategory, "%s", row);
          n = std::snprintf(row, sizeof row, "%*s", kBytesColumn, "");
        }
        for (int i = start; i < start + 4; ++i)
          n += i < f.m_lSize ? std::snprintf(row + n, sizeof row - static_cast<size_t>(n), "%02x ", f.m_pData[i])
                             : std::snprintf(row + n, sizeof row - static_cast<size_t>(n), "   ");
        for (int i = start; i < start + 4 && i < f.m_lSize; ++i) {
          uint8_t c = f.m_pData[i];
          row[n++] = c >= 0x20 && c <= 0x7F ? static_cast<char>(c) : '.';
        }
        row[n] = '\0';
      }
    }
    log.Print(lCategory, "%s", row);
    offset += f.m_lSize;
  }
  log.Print(lCategory, "%s", kRule);
}
