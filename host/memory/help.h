// A help viewer in memory: the pages it was asked to show, its boxes, and
// every step in one log so that tests can check the order.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/help.h"

namespace vardex::host {

class TMemoryHelpViewer : public IHelpViewer {
 public:
  struct TShown {
    std::filesystem::path page;
    std::string anchor;
  };
  std::vector<TShown> shown;
  // "box TEXT|TITLE", "show PAGE", "close"
  std::vector<std::string> log;
  bool open = false;
  // Runs when a box appears, before it is answered.
  std::function<void(const std::string& text)> onMessage;

  void ShowPage(const std::filesystem::path& page, std::string_view anchor) override {
    shown.push_back({page, std::string(anchor)});
    log.push_back("show " + page.filename().string());
    open = true;
  }
  bool IsOpen() const override { return open; }
  void CloseAll() override {
    log.push_back("close");
    open = false;
  }
  void Message(std::string_view text, std::string_view title) override {
    log.push_back("box " + std::string(text) + "|" + std::string(title));
    if (onMessage) onMessage(std::string(text));
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> boxes;
    for (const std::string& l : log)
      if (l.rfind("box ", 0) == 0) boxes.push_back(l.substr(4));
    return boxes;
  }
};

}  // namespace vardex::host
