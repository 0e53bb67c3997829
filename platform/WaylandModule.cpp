#include "platform/WaylandModule.h"

#include <QFile>
#include <QLibrary>
#include <filesystem>

namespace {

constexpr const char* ModuleName = "libtarvoni-wayland.so";

// The program's folder, known before the application object is; empty when the kernel does not
// tell.
std::filesystem::path ProgramFolder() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

// The module's factory once loaded; the module stays loaded with the program.
TNewLayerConnection LoadModule(std::string& why) {
  std::filesystem::path folder = ProgramFolder();
  // Beside the program in the build tree; in its library folder, as installed.
  std::filesystem::path installed = (folder / TARVONI_MODULE_FROM_PROGRAM).lexically_normal();
  for (const std::filesystem::path& place : {folder, installed}) {
    std::filesystem::path path = place / ModuleName;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) continue;
    QLibrary module(QFile::decodeName(path.c_str()));
    if (!module.load()) {
      why = module.errorString().toStdString();
      return nullptr;
    }
    auto factory = reinterpret_cast<TNewLayerConnection>(module.resolve(NewLayerConnectionSymbol));
    if (!factory) why = module.errorString().toStdString();
    return factory;
  }
  why = std::string(ModuleName) + " is neither beside the program nor in " + installed.string();
  return nullptr;
}

}  // namespace

std::unique_ptr<TLayerConnection> NewLayerConnection(std::string& why) {
  static std::string failure;
  static TNewLayerConnection factory = LoadModule(failure);
  why = failure;
  return std::unique_ptr<TLayerConnection>(factory ? factory() : nullptr);
}
