// The settings file reader: any bytes read as a settings file, every kind
// of value read back, and the display's settings taken from it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/settings.h"
#include "host/memory/window.h"
#include "report/display.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vardex::TSettingsFile file = vardex::TSettingsFile::FromText("/nonexistent/vardex.ini", text);
  for (const char* section : {"Display", "Input", "Calendar", "Almanac", "Ecclesiastical", "display", ""}) {
    for (const char* key : {"PrintMargin", "OemText", "DisplayFontName", "DisplayFontSize", "Left", "JDay",
                            "NYD", "calendar", "Year", "Event", ""}) {
      (void)file.ReadString(section, key, 40, "x");
      (void)file.ReadInt(section, key, 7);
      (void)file.ReadRemembered(section, key, 5113122);
    }
  }
  vardex::host::TMemoryWindow window;
  vardex::TDisplay display(window);
  display.LoadSettings(file, true);
  display.MeasureFont();
  file.WriteString("Display", "PrintMargin", "0.5");
  file.WriteInt("Input", "JDay", -1930711);
  (void)file.ReadInt("Input", "JDay", 0);
  return 0;
}
