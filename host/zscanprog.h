// zena-scan's progress on the error output: on a terminal one line that updates while a page is
// read (page, side, percent, MB/s), elsewhere one line per page.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

namespace zscan {

class ProgressC {
 public:
  // bOn: -p was given; bTerminal: the error output is a terminal.
  ProgressC(std::FILE* err, bool bOn, bool bTerminal) : m_err(err), m_bOn(bOn), m_bTerminal(bTerminal) {}

  // A page begins; nExpected is 0 when its size is not known before it ends.
  void Begin(int iPage, const char* side, size_t nExpected);
  void Bytes(size_t nBytes);
  // The page is in its file.
  void Done(const std::string& file, const std::string& what);
  // Ends an updating line before another message.
  void Break();

 private:
  double Rate() const;
  void Draw(bool bForce);

  std::FILE* m_err;
  bool m_bOn;
  bool m_bTerminal;
  bool m_bLineOpen = false;
  int m_iPage = 0;
  const char* m_side = "";
  size_t m_nExpected = 0;
  size_t m_nBytes = 0;
  std::chrono::steady_clock::time_point m_start, m_lastDraw;
};

}  // namespace zscan
