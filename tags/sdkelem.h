// An element reference: one element of a tag in the current index combination, or all its
// elements in every index combination (the dimension tags walked and put back).
#pragma once

class SDKTagBaseC;

class SDKTagElementC {
 public:
  // A negative element index stands for all elements in all index combinations.
  SDKTagElementC(SDKTagBaseC* pTag, int iElement) : m_pTag(pTag), m_iElement(iElement) {}

  // SetDefaultOne of the tag in the selected combination, or in each one.
  void SetDefaultOne();

 private:
  // Runs fn once per index combination: the last dimension varies fastest and each takes its
  // choice's values in entry order. The dimension tags are put back on every path.
  template <class F>
  void ForEachCombination(F fn);

  SDKTagBaseC* m_pTag;
  int m_iElement;
};
