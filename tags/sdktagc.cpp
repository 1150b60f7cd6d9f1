#include "tags/sdktagc.h"

#include <cstdint>

#include "core/sdkdrvr.h"
#include "core/sdkprint.h"
#include "platform/qoxdefs.h"

int& SDKHostValuesScopeC::Depth() {
  thread_local int depth = 0;
  return depth;
}

template <class T>
void SDKTagValueC<T>::SetCount(int n) {
  if (n < 0 || n > kMaxCount) SDKRaise(QOX_ERR_PARAM);
  m_items.resize(static_cast<size_t>(n));
}

template <class T>
T& SDKTagValueC<T>::At(int i) {
  if (i < 0 || i >= GetCount()) SDKRaise(QOX_ERR_PARAM);
  return m_items[static_cast<size_t>(i)];
}

template <class T>
void SDKTagC<T>::Initialize() {
  InitDimensions();
  m_pVersions[kHostSet] = std::make_unique<ValueSet>(static_cast<size_t>(m_iIndexMax));
  m_pVersions[kScanSet].reset();
  m_pSaved[kHostSet].clear();
  m_pSaved[kScanSet].clear();
  ValuesChanged();
  SDKDebugPrintGeneral("SDKTagC<T>::Initialize for %s setting m_pVersions(m_iIndexMax=%d)=0x%x", GetName(),
                       m_iIndexMax, static_cast<unsigned>(reinterpret_cast<uintptr_t>(m_pVersions[kHostSet].get())));
}

template <class T>
void SDKTagC<T>::BeginScanCopy() {
  m_pVersions[kScanSet].reset();
  if (m_pVersions[kHostSet]) m_pVersions[kScanSet] = std::make_unique<ValueSet>(*m_pVersions[kHostSet]);
  ValuesChanged();
}

template <class T>
void SDKTagC<T>::EndScanCopy() {
  m_pVersions[kScanSet].reset();
  m_pSaved[kScanSet].clear();  // saved copies of a dropped set have nothing to go back to
  ValuesChanged();
}

template <class T>
int SDKTagC<T>::CallSet() {
  SDKDriverBaseC* d = GetDriver();
  return d && d->m_bScanCopy.load() && d->IsCallerThread() && !SDKHostValuesScopeC::Active() ? kScanSet : kHostSet;
}

template <class T>
typename SDKTagC<T>::ValueSet& SDKTagC<T>::CallValueSet(int set) {
  ValueSet* values = m_pVersions[set].get();
  if (values == nullptr) SDKRaise(QOX_ERR_PARAM);  // not initialised, or no scan copy made
  return *values;
}

template <class T>
SDKTagValueC<T>& SDKTagC<T>::CurrentVector() {
  ValueSet& values = CallValueSet(CallSet());
  int index = GetElementIndex();
  if (index < 0 || static_cast<size_t>(index) >= values.size()) SDKRaise(QOX_ERR_PARAM);
  return values[static_cast<size_t>(index)];
}

template <class T>
void SDKTagC<T>::SetLength(int iLength) {
  SDKTagValueC<T>& v = CurrentVector();
  if (v.GetCount() == iLength) return;
  v.SetCount(iLength);
  ValuesChanged();
}

template <class T>
void SDKTagC<T>::SaveValue() {
  int set = CallSet();
  m_pSaved[set].push_back(CallValueSet(set));
}

template <class T>
void SDKTagC<T>::RestoreValue() {
  int set = CallSet();
  ValueSet& values = CallValueSet(set);
  if (m_pSaved[set].empty()) SDKRaise(QOX_ERR_PARAM);
  values = std::move(m_pSaved[set].back());
  m_pSaved[set].pop_back();
  ValuesChanged();
}

template <class T>
void SDKTagC<T>::FlushValue() {
  int set = CallSet();
  if (m_pSaved[set].empty()) SDKRaise(QOX_ERR_PARAM);
  m_pSaved[set].pop_back();
}

template class SDKTagValueC<SDKLongC>;
template class SDKTagValueC<SDKRatC>;
template class SDKTagValueC<SDKAsciiC>;
template class SDKTagC<SDKLongC>;
template class SDKTagC<SDKRatC>;
template class SDKTagC<SDKAsciiC>;
