/*
 * Turns the Begin, Bytes and Done calls of a page into progress output, with m_bLineOpen recording
 * whether an unfinished terminal line must be erased before other text.
 */
#include "host/zscanprog.h"

#include <algorithm>

namespace zscan {

namespace {
// A terminal line is drawn again at most this often.
constexpr auto kRedraw = std::chrono::milliseconds(100);
}  // namespace

void ProgressC::Begin(int iPage, const char* side, size_t nExpected) {
  m_iPage = iPage;
  m_side = side;
  m_nExpected = nExpected;
  m_nBytes = 0;
  m_start = std::chrono::steady_clock::now();
  m_lastDraw = {};
  if (m_bOn && m_bTerminal) Draw(true);
}

// nBytes is the page's running total, not an increment. It is stored even when nothing is drawn,
// because Done works out the rate from it.
void ProgressC::Bytes(size_t nBytes) {
  m_nBytes = nBytes;
  if (m_bOn && m_bTerminal) Draw(false);
}

double ProgressC::Rate() const {
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
  return s > 0 ? static_cast<double>(m_nBytes) / 1e6 / s : 0;
}

void ProgressC::Draw(bool bForce) {
  auto now = std::chrono::steady_clock::now();
  if (!bForce && now - m_lastDraw < kRedraw) return;
  m_lastDraw = now;
  // An unknown size shows as 0 percent, and a page that brings more than expected stays at 100:
  // 1500 of 1000 bytes would otherwise give 150.
  int percent = m_nExpected > 0 ? static_cast<int>(std::min<size_t>(100, m_nBytes * 100 / m_nExpected)) : 0;
  std::fprintf(m_err, "\rzena-scan: page %d%s%s %3d%% %7.1f MB/s\033[K", m_iPage, *m_side ? " " : "", m_side, percent,
               Rate());
  std::fflush(m_err);
  m_bLineOpen = true;
}

void ProgressC::Done(const std::string& file, const std::string& what) {
  if (!m_bOn) return;
  Break();
  std::fprintf(m_err, "zena-scan: page %d%s%s: %s (%s, %.1f MB/s)\n", m_iPage, *m_side ? " " : "", m_side, file.c_str(),
               what.c_str(), Rate());
  std::fflush(m_err);
}

void ProgressC::Break() {
  if (!m_bLineOpen) return;
  std::fputs("\r\033[K", m_err);
  m_bLineOpen = false;
}

}  // namespace zscan
