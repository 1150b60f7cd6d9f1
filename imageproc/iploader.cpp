// The manager's real loader: modules of the driver module's own folder, by full path only.
#include <dlfcn.h>
#include <sys/stat.h>

#include "imageproc/ipmgr.h"
#include "platform/resources.h"

namespace {

class DlLoaderC : public CIPLoaderC {
 public:
  // The process's module at that path; the extra count the look-up takes is given back, so the
  // module stays as much the holder's as before.
  void* FindLoaded(const std::string& path) override {
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (h != nullptr) dlclose(h);
    return h;
  }
  void* Load(const std::string& path) override { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
  void Free(void* h) override {
    if (h) dlclose(h);
  }
  void* Symbol(void* h, const char* lpszName) override { return dlsym(h, lpszName); }
  bool FileExists(const std::string& path) override {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }
  std::string Folder() override {
    std::string file = plat::ModuleFileName();
    size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
  }
};

}  // namespace

CIPLoaderC& DefaultIPLoader() {
  static DlLoaderC loader;
  return loader;
}
