// An element reference: one element of a tag with explicit values for its index dimensions
// (Window, SubWindow, ...), or all its elements in every index combination. An access sets the
// dimension tags to the values it names and puts them back afterwards, on every path.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/qoxdefs.h"
#include "tags/sdkvalue.h"

class SDKTagBaseC;
class SDKDriverBaseC;

// The writer and reader through which tag values are saved and restored: (section, key, value,
// context) -> negative on failure; (section, key, default, buffer, size, context) -> the number
// of characters stored, or negative on failure.
using SDKTagWriterProc = int32_t(QOXAPI*)(const char* lpszSection, const char* lpszKey, const char* lpszValue,
                                          void* pContext);
using SDKTagReaderProc = int32_t(QOXAPI*)(const char* lpszSection, const char* lpszKey, const char* lpszDefault,
                                          char* pBuffer, int32_t iSize, void* pContext);

class SDKTagElementC {
 public:
  static constexpr int kMaxDims = 3;
  static constexpr int kWalk = -1;  // number of explicit values of a walk over all combinations

  // A negative element index stands for every element: with no dimension values the reference
  // then walks all index combinations.
  SDKTagElementC(SDKTagBaseC* pTag, int iElement);
  SDKTagElementC(SDKTagBaseC* pTag, int iElement, int32_t lD0);
  SDKTagElementC(SDKTagBaseC* pTag, int iElement, int32_t lD0, int32_t lD1);
  SDKTagElementC(SDKTagBaseC* pTag, int iElement, int32_t lD0, int32_t lD1, int32_t lD2);
  SDKTagElementC(const SDKTagElementC&) = default;
  // Copies the other reference's value (not the reference): a long tag takes its GetLong, a
  // rational one its GetRational, a text one its GetAscii.
  SDKTagElementC& operator=(const SDKTagElementC& other);

  // Reads switch this driver's tag value cache off around the access.
  SDKTagElementC& SwitchCache(SDKDriverBaseC* pDriver) {
    m_pDriver = pDriver;
    return *this;
  }

  // Reads in the selected combination (element 0 when the index is negative).
  int32_t GetLong() const;
  SDKRatC GetRational() const;
  int32_t ToLong() const { return GetRational().ToLong(); }
  // The tag's own text; valid until the tag is written.
  const char* GetAscii() const;
  int GetLength() const;

  // Writes in the selected combination, or in every one when walking; with a negative element
  // index SetLong and SetRational write every element.
  void SetLong(int32_t lValue);
  void SetRational(SDKRatC value);
  void SetAscii(const char* lpszValue);
  void SetLength(int iLength);
  void SetDefaultOne();

  // Every selected combination of the tag in the settings-file form: one entry per combination
  // (its key the tag's name and each dimension's value in parentheses), preceded by a
  // "<key>.Length" entry when the tag holds other than one value. Values go straight from and
  // to the tag's value store. A tag that holds an address takes no part.
  void SaveToFile(SDKTagWriterProc pfnWriter, const char* lpszSection, void* pContext);
  void RestoreFromFile(SDKTagReaderProc pfnReader, const char* lpszSection, void* pContext);

 private:
  // Runs fn once with the explicit dimension values selected (none when walking).
  void WithExplicit(const std::function<void()>& fn) const;
  // Runs fn once with the explicit values selected, or once per index combination when walking
  // (the last dimension varying fastest, each in its choice's entry order).
  void ForSelection(const std::function<void()>& fn) const;
  // A read of the element with the explicit values selected and the value cache off.
  template <class V>
  V Read(const std::function<V(int)>& read) const;
  int ElementToRead() const { return m_iElement < 0 ? 0 : m_iElement; }

  SDKDriverBaseC* m_pDriver = nullptr;
  SDKTagBaseC* m_pTag;
  int m_iElement;
  int m_iExplicit;
  int32_t m_lRequested[kMaxDims] = {};
};
