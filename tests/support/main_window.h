// The main window's presenter on the in-memory host, with its settings file
// in a scratch folder of its own. A test class says which parts of the host
// the window gets; the rest it goes without, as a machine without a printer
// or a help folder would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "host/memory/dialog.h"
#include "host/memory/mainwindow.h"
#include "support/temp_dir.h"
#include "ui/mainwindow.h"

namespace vardex::testing {

class TMainWindowFixture : public ::testing::Test {
 protected:
  struct TParts {
    bool printer = true;
    bool fonts = false;
    bool files = false;
    bool dialogs = true;
  };

  void TearDown() override { presenter.reset(); }

  TCMainWindow& Start(TCMainWindow::TDialogFactory factory = nullptr) {
    presenter = std::make_unique<TCMainWindow>(
        TMainWindowHost{window, parts.printer ? &printer : nullptr, parts.fonts ? &fonts : nullptr,
                        parts.files ? &files : nullptr, &clock, settingsPath,
                        parts.dialogs ? &dialogs : nullptr, helpBinding});
    if (factory) presenter->SetDialogFactory(std::move(factory));
    presenter->Create();
    return *presenter;
  }
  // Runs a command with the script as the user of its dialog.
  void Run(int id, std::function<void(host::TMemoryDialog&)> script) {
    dialogs.script = std::move(script);
    presenter->Command(id);
  }
  std::string Report() { return presenter->Display().PlainText(); }

  void PutSettings(const std::string& text) { std::ofstream(settingsPath) << text; }
  std::string GetSettings() const { return ReadFile(settingsPath); }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  TParts parts;
  TTempDir scratch{"vardex-ui"};
  std::filesystem::path dir = scratch.path;
  std::string settingsPath = scratch / "vardex.ini";
  host::TMemoryMainWindow window;
  host::TMemoryPrinter printer;
  host::TMemoryFontDialog fonts;
  host::TMemoryFileDialog files;
  host::TMemoryClock clock;
  host::TMemoryDialogHost dialogs;
  THtmlHelp* helpBinding = nullptr;  // none: the Help commands do nothing
  std::unique_ptr<TCMainWindow> presenter;
};

}  // namespace vardex::testing
