// Loading the windows' icons with the toolkit's PNG reader.
#include "app/WindowIcons.h"

#include <FL/Fl_PNG_Image.H>
#include <FL/Fl_Window.H>

#include <memory>
#include <vector>

namespace {
constexpr int IconSizes[] = {CRANDEL3D_ICON_SIZES}; // px, the squares the build draws
} // namespace

void SetWindowIcons(const std::string& programFolder, const std::string& name) {
  std::vector<std::unique_ptr<Fl_PNG_Image>> images;
  for (const int size : IconSizes) {
    const std::string path = programFolder + "icons/" + name + "-" + std::to_string(size) + ".png";
    auto image = std::make_unique<Fl_PNG_Image>(path.c_str());
    if (image->fail() == 0 && image->w() > 0 && image->h() > 0 && image->d() >= 1 && image->d() <= 4)
      images.push_back(std::move(image));
  }
  std::vector<const Fl_RGB_Image*> icons;
  for (const auto& image : images)
    icons.push_back(image.get());
  // The toolkit's default icons, which it keeps copies of, go to every window without icons of its
  // own: the message boxes are made by the toolkit, out of the program's reach.
  if (!icons.empty()) Fl_Window::default_icons(icons.data(), static_cast<int>(icons.size()));
}
