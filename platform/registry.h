// The machine's registry part (HKEY_LOCAL_MACHINE), kept in the profile file "registry.ini" of
// the settings folder: a key is a section named by its whole path
// ("HKEY_LOCAL_MACHINE\SOFTWARE\..."), a REG_DWORD value a line "Name=decimal". The store is one
// replaceable service, so that tests can hold it in memory or make it read-only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

class RegistryStore {
 public:
  virtual ~RegistryStore() = default;
  // Whether the key exists.
  virtual bool KeyExists(std::string_view key) = 0;
  // Whether keys and values can be written.
  virtual bool Writable() = 0;
  // Makes the key (an existing one stays); false when nothing can be written.
  virtual bool CreateKey(std::string_view key) = 0;
  virtual std::optional<int32_t> GetDword(std::string_view key, std::string_view name) = 0;
  virtual bool SetDword(std::string_view key, std::string_view name, int32_t value) = 0;
};

// Replaces the store (null puts the profile file back); answers the previous one.
RegistryStore* SetRegistryStore(RegistryStore* store);

// An open key of HKEY_LOCAL_MACHINE (the path below it, "SOFTWARE\..."), closed with the object.
class RegKeyC {
 public:
  // Opening to read fails without the key; opening to write also fails when the store cannot
  // be written.
  bool Open(std::string_view subkey, bool bWrite);
  // Opens the key for writing, making it when missing; false when the store cannot be written.
  bool Create(std::string_view subkey);
  bool IsOpen() const { return m_bOpen; }
  std::optional<int32_t> GetDword(std::string_view name) const;
  // False for a key opened to read only, or when the store refuses.
  bool SetDword(std::string_view name, int32_t value);

 private:
  std::string m_key;
  bool m_bOpen = false;
  bool m_bWrite = false;
};

// The store in memory, for tests: installs itself and puts the previous store back.
class MemoryRegistry : public RegistryStore {
 public:
  MemoryRegistry();
  ~MemoryRegistry() override;
  MemoryRegistry(const MemoryRegistry&) = delete;
  MemoryRegistry& operator=(const MemoryRegistry&) = delete;

  bool KeyExists(std::string_view key) override;
  bool Writable() override { return m_bWritable; }
  bool CreateKey(std::string_view key) override;
  std::optional<int32_t> GetDword(std::string_view key, std::string_view name) override;
  bool SetDword(std::string_view key, std::string_view name, int32_t value) override;

  // Tests set values and keys whatever Writable says.
  void Put(std::string_view key, std::string_view name, int32_t value);
  void Erase(std::string_view key, std::string_view name);
  void SetWritable(bool b) { m_bWritable = b; }
  // Values written through the store (not Put).
  int Writes() const { return m_iWrites; }

  struct Data;

 private:
  Data* m_pData;
  RegistryStore* m_pPrevious;
  bool m_bWritable = true;
  int m_iWrites = 0;
};

}  // namespace plat
