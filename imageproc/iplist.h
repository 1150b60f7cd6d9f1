// The list core of the image-processing chain editors: the available steps of a fixed table on
// the left, the chain's entries (clones) on the right, and Add, Remove, Move and Properties over
// them. The editors differ only in the element interface and how the chain is read and written.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/com.h"
#include "platform/ui/ui.h"

class SDKDriverBaseC;

// One row of a step table: display name, whether Properties is offered, class, category
// (1 image filter, 3 page geometry, 4 detection).
struct CIPStepRowC {
  const char* lpszName;
  bool bHasSettings;
  plat::Guid clsid;
  int32_t nCategory;
};

class CIPListCoreC {
 public:
  // The element interface of the lists: its id, and Clone and Name on an element of it.
  struct OpsC {
    plat::Guid iid;
    plat::HResult (*clone)(plat::IUnknownC* pElement, plat::IUnknownC** ppClone);
    plat::HResult (*name)(plat::IUnknownC* pElement, std::string* pName);
  };
  static constexpr int32_t kMaxEntries = 64;
  static constexpr size_t kMaxLabel = 63;

  CIPListCoreC(SDKDriverBaseC* pDriver, const OpsC& ops, std::vector<CIPStepRowC> rows);
  virtual ~CIPListCoreC();
  CIPListCoreC(const CIPListCoreC&) = delete;
  CIPListCoreC& operator=(const CIPListCoreC&) = delete;

  // Runs the dialog over the template: 0 after OK, -4526 after Cancel or an error shown in it.
  // Without a dialog (-1) the run counts as Cancel (logged).
  int32_t Run(const char* lpszTemplate, plat::WindowHandle hParent);

 protected:
  // Whether a row is offered in this run.
  virtual bool Offered(const CIPStepRowC& row) const = 0;
  // The chain's elements in order (one counted reference each); a failing call raises.
  virtual std::vector<plat::ComPtr<plat::IUnknownC>> ReadChain() = 0;
  // Clears the chain and inserts the entries in order; a failing call raises -4433.
  virtual void WriteChain(const std::vector<plat::IUnknownC*>& entries) = 0;
  // The settings of one entry (Properties), under its label.
  virtual void ShowProperties(plat::IUnknownC* pElement, const std::string& label) = 0;
  // The name a chain entry is labelled with, and whether it has settings; by default from its
  // table row (an element of no row raises -4433).
  virtual std::string DisplayName(plat::IUnknownC* pElement);
  virtual bool HasSettings(plat::IUnknownC* pElement);
  // The table row of an element (by its component name), or null.
  const CIPStepRowC* FindRow(plat::IUnknownC* pElement);
  SDKDriverBaseC* Driver() const { return m_pDriver; }
  plat::WindowHandle Dialog() const { return m_hDlg; }

 private:
  static intptr_t QOXAPI DialogProc(plat::WindowHandle hDlg, uint32_t uMsg, plat::WPARAM wParam, plat::LPARAM lParam);
  intptr_t OnMessage(uint32_t uMsg, plat::WPARAM wParam, plat::LPARAM lParam);
  void OnInit();
  void CreateRows();
  void FillTo();
  void UpdateButtons();
  void Add();
  void Remove();
  void Move(int iDelta);
  void Properties();
  void Ok();
  void ReleaseAll();
  std::string MakeItemName(const std::string& name);
  plat::WindowHandle List(int id) const;
  void Append(int id, const std::string& text, plat::IUnknownC* pElement);

  SDKDriverBaseC* m_pDriver;
  OpsC m_ops;
  std::vector<CIPStepRowC> m_rows;
  std::vector<std::string> m_componentNames;  // per row, from its component (empty: none made)
  std::map<std::string, int32_t> m_mapNameCount;
  plat::WindowHandle m_hDlg = nullptr;
  bool m_bWriteFailed = false;
};
