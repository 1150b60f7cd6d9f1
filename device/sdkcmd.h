// SCSI command blocks and data pages as command objects: a named byte buffer laid out from a table
// of typed fields. Every multi-byte number is big-endian on the wire. A command class is declared
// as a constexpr field table and a class over SDKCmdT that names its fields:
//
//   constexpr SDKCmdFieldDefC kFooCDB[] = {SDKByte("OperationCode", 0x12), ...};
//   class FooCDB : public SDKCmdT<kFooCDB> {
//    public:
//     FooCDB() : SDKCmdT("FooCDB") {}
//     SDKCmdFieldC& OperationCode() { return F<"OperationCode">(); }
//   };
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

class SDKDebugLogC;

// Field types (CMDType).
enum : int32_t {
  SDK_CMD_END = 0,
  SDK_CMD_BYTE = 1,
  SDK_CMD_WORD = 2,
  SDK_CMD_24 = 3,
  SDK_CMD_DWORD = 4,
  SDK_CMD_BITFIELD = 5,  // a byte whose bits the following sub-fields share
  SDK_CMD_BIT = 6,       // bits of the byte laid out just before
  SDK_CMD_BYTES = 7,     // n raw bytes (reserved bytes, fixed-width texts)
  SDK_CMD_STRING = 8,    // n raw bytes (byte strings)
};

// Build's result when a sub-field's mask is not one contiguous run of bits.
constexpr int32_t SDK_CMD_BAD_MASK = 99;

// The shift of a sub-field's mask: the position of its lowest bit, or 99 when the mask is 0 or
// its bits are not contiguous.
constexpr std::array<uint8_t, 256> SDKMakeShiftTable() {
  std::array<uint8_t, 256> t{};
  for (unsigned m = 0; m < 256; ++m) {
    t[m] = SDK_CMD_BAD_MASK;
    if (m == 0) continue;
    unsigned low = 0;
    while (!(m >> low & 1u)) ++low;
    unsigned run = m >> low;
    if ((run & (run + 1)) == 0) t[m] = static_cast<uint8_t>(low);  // one contiguous run
  }
  return t;
}
inline constexpr std::array<uint8_t, 256> SDKCmdShift = SDKMakeShiftTable();

// One row of a field table.
struct SDKCmdFieldDefC {
  const char* pszName;
  int32_t lType;
  int32_t lSize;
  uint8_t ucMask;
  uint32_t dwDefault;
  std::string_view defaultBytes;  // types 7 and 8; shorter than the field: zeros follow
};

constexpr SDKCmdFieldDefC SDKByte(const char* name, uint32_t def = 0) { return {name, SDK_CMD_BYTE, 1, 0, def, {}}; }
constexpr SDKCmdFieldDefC SDKWord(const char* name, uint32_t def = 0) { return {name, SDK_CMD_WORD, 2, 0, def, {}}; }
constexpr SDKCmdFieldDefC SDK24(const char* name, uint32_t def = 0) { return {name, SDK_CMD_24, 3, 0, def, {}}; }
constexpr SDKCmdFieldDefC SDKDword(const char* name, uint32_t def = 0) { return {name, SDK_CMD_DWORD, 4, 0, def, {}}; }
constexpr SDKCmdFieldDefC SDKBitfield(const char* name = "bitfield") { return {name, SDK_CMD_BITFIELD, 1, 0, 0, {}}; }
constexpr SDKCmdFieldDefC SDKBit(const char* name, uint8_t mask, uint32_t def = 0) {
  return {name, SDK_CMD_BIT, 0, mask, def, {}};
}
constexpr SDKCmdFieldDefC SDKBytes(const char* name, int32_t size, std::string_view def = {}) {
  return {name, SDK_CMD_BYTES, size, 0, 0, def};
}
constexpr SDKCmdFieldDefC SDKString(const char* name, int32_t size, std::string_view def = {}) {
  return {name, SDK_CMD_STRING, size, 0, 0, def};
}

// The bytes a field table lays out (for static checks of a command's size).
consteval uint32_t SDKCmdSize(std::span<const SDKCmdFieldDefC> table) {
  uint32_t n = 0;
  for (const SDKCmdFieldDefC& f : table) n += f.lSize > 0 ? static_cast<uint32_t>(f.lSize) : 0;
  return n;
}

// One field of a command object; its bytes live in the object's buffer.
class SDKCmdFieldC {
 public:
  void Define(const SDKCmdFieldDefC& def);

  uint8_t GetByte() const;
  uint16_t GetWord() const;
  uint32_t Get24() const;
  uint32_t GetDword() const;
  uint8_t GetBits() const;
  void SetByte(uint32_t v);
  void SetWord(uint32_t v);
  void Set24(uint32_t v);
  void SetDword(uint32_t v);
  void SetBits(uint32_t v);
  void SetDefault();

  // The typed access of the field's type (types 1 to 4 and 6); 0 and nothing for the others.
  uint32_t Get() const;
  void Set(uint32_t v);
  // The field's bytes (for types 7 and 8; for a sub-field its container).
  uint8_t* Bytes() { return m_pData; }
  const uint8_t* Bytes() const { return m_pData; }

  const char* Name() const { return m_pszName; }
  int32_t Type() const { return m_lType; }
  int32_t Size() const { return m_lSize; }
  uint8_t Mask() const { return m_ucMask; }

 private:
  friend class SDKCmdC;
  uint8_t* m_pData = nullptr;
  int32_t m_lType = SDK_CMD_END;
  int32_t m_lSize = 0;
  uint8_t m_ucMask = 0;
  const char* m_pszName = "";
  uint32_t m_dwDefault = 0;
  std::string_view m_defaultBytes;
};

class SDKCmdC {
 public:
  SDKCmdC(const SDKCmdC&) = delete;
  SDKCmdC& operator=(const SDKCmdC&) = delete;

  // Lays the fields out in a new buffer and writes their defaults: 0, or 99 when a sub-field's
  // mask was invalid (that sub-field then reads 0 and writes nothing).
  int32_t Build(const char* lpszName);
  uint32_t GetSize() const { return m_dwSize; }
  const char* GetName() const { return m_pszName; }
  uint8_t* GetBuffer() { return m_pBuffer.get(); }
  const uint8_t* GetBuffer() const { return m_pBuffer.get(); }
  // Writes the field-by-field dump to the module's log (or the given one) in a category.
  void Dump(int32_t lCategory) const;
  void Dump(int32_t lCategory, SDKDebugLogC& log) const;

  size_t FieldCount() const { return m_fields.size(); }
  SDKCmdFieldC& Field(size_t i) { return m_fields[i]; }

 protected:
  SDKCmdC() = default;
  ~SDKCmdC() = default;
  // Takes the field table, builds, and warns in the log when a mask was invalid.
  void Construct(std::span<SDKCmdFieldC> fields, std::span<const SDKCmdFieldDefC> table, const char* lpszName);

 private:
  std::unique_ptr<uint8_t[]> m_pBuffer;
  uint32_t m_dwSize = 0;
  const char* m_pszName = "";
  std::span<SDKCmdFieldC> m_fields;
};

// A field's name as a template argument.
template <size_t N>
struct SDKFieldName {
  constexpr SDKFieldName(const char (&s)[N]) { std::copy_n(s, N, text); }
  char text[N];
};

// The position of a field in a table; a name the table lacks does not compile.
consteval size_t SDKFieldIndex(std::span<const SDKCmdFieldDefC> table, std::string_view name) {
  for (size_t i = 0; i < table.size(); ++i)
    if (std::string_view(table[i].pszName) == name) return i;
  throw "no field of that name";
}

// A command object over a constexpr field table.
template <const auto& kTable>
class SDKCmdT : public SDKCmdC {
 public:
  explicit SDKCmdT(const char* lpszName) { Construct(m_fields, kTable, lpszName); }

 protected:
  template <SDKFieldName kName>
  SDKCmdFieldC& F() {
    constexpr size_t i = SDKFieldIndex(kTable, std::string_view(kName.text, sizeof kName.text - 1));
    return m_fields[i];
  }

 private:
  std::array<SDKCmdFieldC, std::size(kTable)> m_fields;
};
