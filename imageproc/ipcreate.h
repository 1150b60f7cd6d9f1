// Creating the outside components as the manager does, and turning their failures into the
// driver's error.
#pragma once

#include "platform/com.h"
#include "platform/qoxdefs.h"
#include "qoxip/ipcomp.h"

// Creates an object in every class context, starts it and asks it for interface I.
template <class I>
plat::HResult IPCreate(const plat::Guid& clsid, plat::ComPtr<I>& out) {
  qoxip::RegisterComponents();
  plat::ComPtr<plat::IUnknownC> u;
  plat::HResult h = plat::CoCreateInstance(clsid, nullptr, plat::CLSCTX_ALL, plat::IID_IUnknown, u.OutVoid());
  if (plat::Failed(h)) return h;
  h = plat::OleRun(u.Get());
  if (plat::Failed(h)) return h;
  return plat::QueryAs(u.Get(), out.Out());
}

// A component failure where no step ignores it: the software error.
inline void IPCheck(plat::HResult h) {
  if (plat::Failed(h)) SDKRaise(QOX_ERR_SOFTWARE);
}

template <class I>
plat::ComPtr<I> IPCreateOrRaise(const plat::Guid& clsid) {
  plat::ComPtr<I> p;
  IPCheck(IPCreate(clsid, p));
  return p;
}
