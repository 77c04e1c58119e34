#include "qt/PrinterFactory.h"

#include <dlfcn.h>
#include <unistd.h>

#include <QCoreApplication>
#include <utility>

#include "qt/print/PrintModule.h"

namespace qv::qt {
namespace {

constexpr const char* kModuleFile = "libquorvane_print.so";

std::string Describe(const std::string& why) { return "an error loading the printing module: " + why; }

// Forwards to the module's printer, opening the module when a document begins.
class LoadingPrinter : public Printer {
 public:
  explicit LoadingPrinter(std::vector<std::string> places) : places_(std::move(places)) {}

  // After a failed load printer_ stays null, so the next call searches again. After a success the
  // same printer serves each later document.
  PrintResult BeginDocument(const std::string& printerName) override {
    if (!printer_) {
      std::string error;
      const PrintModule* module = LoadPrintModule(places_, error);
      if (!module) return PrintResult::Fail(PrintError::ModuleMissing, error);
      printer_ = module->makePrinter();
    }
    return printer_->BeginDocument(printerName);
  }
  PrintResult PrintLine(const std::string& line) override {
    if (!printer_) return PrintResult::Fail(PrintError::Failed, "no print document is open");
    return printer_->PrintLine(line);
  }
  PrintResult EndDocument() override {
    if (!printer_) return PrintResult::Fail(PrintError::Failed, "no print document is open");
    return printer_->EndDocument();
  }
  PrintResult HandOver(const CancelToken& cancel) override {
    // Before a printer has been made there is nothing to hand over, so this returns a default
    // result, not an error.
    return printer_ ? printer_->HandOver(cancel) : PrintResult{};
  }

 private:
  std::vector<std::string> places_;
  std::unique_ptr<Printer> printer_;
};

}  // namespace

std::vector<std::string> PrintModulePlaces(const std::string& programFolder) {
  return {programFolder + "/" + kModuleFile,
          programFolder + "/../" QUORVANE_PRINT_MODULE_DIR "/" + kModuleFile};
}

const PrintModule* LoadPrintModule(const std::vector<std::string>& places, std::string& error) {
  std::string firstError;
  bool firstErrorIsOfAFile = false;
  for (const std::string& place : places) {
    // Kept loaded for the rest of the run: its printers and dialogs are in use.
    void* handle = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle) {
      auto entry = reinterpret_cast<PrintModuleEntry>(::dlsym(handle, kPrintModuleEntry));
      // A library that loads but lacks the entry point ends the search; later places are not
      // tried.
      if (!entry) {
        error = Describe(place + " lacks " + kPrintModuleEntry);
        return nullptr;
      }
      return entry();
    }
    // Taken before the next dlopen, which would replace the message.
    const char* why = ::dlerror();
    const bool exists = ::access(place.c_str(), F_OK) == 0;
    // A file that exists but will not load explains more than a missing one. If the first place is
    // absent and the second holds a broken file, the second message replaces the first; if both
    // files exist, the first message stays.
    if (firstError.empty() || (exists && !firstErrorIsOfAFile)) {
      firstError = why ? why : place + " cannot be loaded";
      firstErrorIsOfAFile = exists;
    }
  }
  error = Describe(firstError.empty() ? std::string("no place to look for ") + kModuleFile : firstError);
  return nullptr;
}

std::unique_ptr<Printer> MakeSystemPrinter(std::vector<std::string> places) {
  return std::make_unique<LoadingPrinter>(std::move(places));
}

std::unique_ptr<Printer> MakeSystemPrinter() {
  // applicationDirPath() needs the QCoreApplication to exist already.
  return MakeSystemPrinter(PrintModulePlaces(QCoreApplication::applicationDirPath().toStdString()));
}

PrinterChoice ChooseSystemPrinter(QWidget* parent, const std::vector<std::string>& places,
                                  const std::string& title) {
  std::string error;
  const PrintModule* module = LoadPrintModule(places, error);
  if (!module) {
    PrinterChoice failed;
    failed.outcome = PrinterChoice::Outcome::Failed;
    failed.error = error;
    return failed;
  }
  return module->choosePrinter(parent, title);
}

}  // namespace qv::qt
