#include "ui/help.h"

#include <exception>
#include <utility>

#include "ui/inpbase.h"

namespace vardex {

namespace {

constexpr std::string_view kSeparator = "::";

// Forwards everything to the dialog's own events but the Help button.
class TWithHelp : public host::IDialogEvents {
 public:
  TWithHelp(host::IDialogEvents& events, THtmlHelp& help) : events(events), help(help) {}
  void Setup(host::IDialog& dialog) override { events.Setup(dialog); }
  void Notify(int id, host::TNotify what) override {
    if (id == host::kIdHelp && what == host::TNotify::Clicked) {
      const auto* input = dynamic_cast<const TInpBase*>(&events);
      help.ShowHelpContext(input ? input->HelpContext() : 0);
      return;
    }
    events.Notify(id, what);
  }
  bool CanClose() override { return events.CanClose(); }
  void Finished() override { events.Finished(); }

 private:
  host::IDialogEvents& events;
  THtmlHelp& help;
};

}  // namespace

TChmFileManager::TChmFileManager(std::string_view name, std::optional<std::filesystem::path> dir,
                                 host::IHelpViewer& v)
    : fileName(name), viewer(v) {
  if (dir) {
    folder = std::move(*dir);
    bound = true;
    Entry({}, hh::Initialize, 0);
  } else {
    viewer.Message("5 Init failed", "5 htmlhelp");
  }
}

TChmFileManager::~TChmFileManager() {
  if (!bound) return;
  try {
    Entry({}, hh::CloseAll, 0);
    Entry({}, hh::Uninitialize, static_cast<int>(cookie));
  } catch (const std::exception&) {
    // The program is ending; a help window that will not close goes with it.
  }
}

void TChmFileManager::Call(std::string_view topic, int command, int data) {
  if (!bound) {
    viewer.Message("ChmHelp NULL", "");
    return;
  }
  if (!topic.empty())
    Entry(fileName + std::string(kSeparator) + std::string(topic), command, data);
  else
    Entry(fileName, command, data);
}

void TChmFileManager::Close(bool bySignal) {
  if (!bound) return;
  // A box at every exit would stall a logout and every test that closes
  // the window: it comes only when there is a help window to close.
  if (viewer.IsOpen() && !bySignal) viewer.Message("Close help-system", "HtmlHelp");
  Entry({}, hh::CloseAll, 0);
}

void TChmFileManager::Entry(std::string_view file, int command, int data) {
  switch (command) {
    case hh::Initialize:
      cookie = 1;
      return;
    case hh::Uninitialize:
      if (static_cast<uint32_t>(data) == cookie) cookie = 0;
      return;
    case hh::CloseAll:
      viewer.CloseAll();
      return;
    case hh::DisplayTopic: {
      const std::size_t at = file.find(kSeparator);
      ShowTopic(at == std::string_view::npos ? file : file.substr(at + kSeparator.size()));
      return;
    }
    case hh::HelpContext: {
      // An id without a page opens the default topic rather than nothing.
      const THelpTopic* topic = FindHelpTopic(data);
      ShowTopic(topic ? topic->page : file);
      return;
    }
    default:
      return;
  }
}

void TChmFileManager::ShowTopic(std::string_view topic) {
  const std::size_t hash = topic.find('#');
  const std::string_view page = topic.substr(0, hash);
  const std::string_view anchor =
      hash == std::string_view::npos ? std::string_view() : topic.substr(hash + 1);
  // Only a plain name of the folder: a topic never reaches outside it.
  const std::filesystem::path name(page.empty() || page.find('/') != std::string_view::npos
                                       ? std::string(kHelpFileName)
                                       : std::string(page));
  viewer.ShowPage(folder / name, anchor);
}

THtmlHelp::THtmlHelp(std::string_view fileName, std::optional<std::filesystem::path> folder,
                     host::IHelpViewer& viewer)
    : manager(fileName, std::move(folder), viewer) {}

THtmlHelp::~THtmlHelp() = default;

void THtmlHelp::ShowHelpContext(int context) { manager.Call({}, hh::HelpContext, context); }

void THtmlHelp::CloseHelp(bool bySignal) { manager.Close(bySignal); }

void THtmlHelp::ShowIndex() { manager.Call({}, hh::DisplayTopic, 0); }

int THelpDialogHost::Execute(const host::TDialogTemplate& dialog, host::IDialogEvents& events) {
  TWithHelp withHelp(events, help);
  return inner.Execute(dialog, withHelp);
}

}  // namespace vardex
