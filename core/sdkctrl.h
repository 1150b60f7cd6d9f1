// A dialog control as the driver's control list sees it: a node of the ring of live controls.
// A control links itself into its driver's list when its window is created and out of it when
// the window is destroyed; the dialog controls derive from this.
#pragma once

#include "platform/prompt.h"

class SDKTagBaseC;

class SDKCtrlNodeC {
 public:
  SDKCtrlNodeC() = default;
  virtual ~SDKCtrlNodeC() { Unlink(); }
  SDKCtrlNodeC(const SDKCtrlNodeC&) = delete;
  SDKCtrlNodeC& operator=(const SDKCtrlNodeC&) = delete;

  // Re-reads the control's tag and shows its value; raises failures.
  virtual void Update() {}
  virtual plat::WindowHandle GetWindow() const { return nullptr; }
  // The window's parent (1) or that parent's parent (2); null when there is none.
  virtual plat::WindowHandle GetAncestor(int iGenerations) const {
    (void)iGenerations;
    return nullptr;
  }
  // The tag the control shows, or null.
  virtual SDKTagBaseC* GetTag() const { return nullptr; }

  // A node that only marks the place of a walk over the list (no control).
  virtual bool IsWalkMark() const { return false; }

  // Ring operations; a node that is not linked is a ring of its own.
  void LinkAfter(SDKCtrlNodeC* pAt) {
    Unlink();
    m_pPrev = pAt;
    m_pNext = pAt->m_pNext;
    m_pNext->m_pPrev = this;
    pAt->m_pNext = this;
  }
  void LinkBefore(SDKCtrlNodeC* pAt) {
    Unlink();
    m_pNext = pAt;
    m_pPrev = pAt->m_pPrev;
    m_pPrev->m_pNext = this;
    pAt->m_pPrev = this;
  }
  void Unlink() {
    m_pPrev->m_pNext = m_pNext;
    m_pNext->m_pPrev = m_pPrev;
    m_pPrev = m_pNext = this;
  }
  bool IsLinked() const { return m_pNext != this; }
  SDKCtrlNodeC* Next() const { return m_pNext; }

 private:
  SDKCtrlNodeC* m_pPrev = this;
  SDKCtrlNodeC* m_pNext = this;
};
