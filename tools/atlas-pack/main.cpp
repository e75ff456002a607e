// atlas-pack: packs rasterised sprites into one atlas page and its JSON index.
//
//   atlas-pack OUT_BASE PPU SVG_DIR a.png b.png ...
//
// writes OUT_BASE.png and OUT_BASE.json. A sprite's name is its file name without ".png"; its
// pivot comes from `data-pivot="x y"` on the root element of SVG_DIR/NAME.svg (0..1 from the
// bottom-left; default the centre). Output depends only on the inputs, so rebuilds are
// byte-identical.

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/atlas-pack/Packer.h"

namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The pivot written on an SVG's root element, or the centre.
void PivotOf(const std::filesystem::path& svg, float& px, float& py) {
  px = py = 0.5f;
  const std::string text = ReadText(svg);
  const auto at = text.find("data-pivot=\"");
  if (at == std::string::npos) return;
  std::sscanf(text.c_str() + at + 12, "%f %f", &px, &py);
}

std::string JsonString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: atlas-pack OUT_BASE PPU SVG_DIR sprite.png...\n");
    return 2;
  }
  const std::string outBase = argv[1];
  const float ppu = std::strtof(argv[2], nullptr);
  const std::filesystem::path svgDir = argv[3];

  std::vector<atlaspack::Image> images;
  for (int i = 4; i < argc; ++i) {
    atlaspack::Image img;
    const std::filesystem::path path = argv[i];
    img.name = path.stem().string();
    int n = 0;
    unsigned char* px = stbi_load(path.c_str(), &img.width, &img.height, &n, 4);
    if (!px) {
      std::fprintf(stderr, "atlas-pack: cannot read %s\n", path.c_str());
      return 1;
    }
    img.rgba.assign(px, px + static_cast<std::size_t>(img.width) * img.height * 4);
    stbi_image_free(px);
    PivotOf(svgDir / (img.name + ".svg"), img.pivotX, img.pivotY);
    images.push_back(std::move(img));
  }
  std::sort(images.begin(), images.end(),
            [](const atlaspack::Image& a, const atlaspack::Image& b) { return a.name < b.name; });

  atlaspack::Page page;
  if (!atlaspack::Pack(images, 4096, page)) {
    std::fprintf(stderr, "atlas-pack: the sprites do not fit on a 4096 px page\n");
    return 1;
  }
  const std::string pngPath = outBase + ".png";
  if (!stbi_write_png(pngPath.c_str(), page.width, page.height, 4, page.rgba.data(),
                      page.width * 4)) {
    std::fprintf(stderr, "atlas-pack: cannot write %s\n", pngPath.c_str());
    return 1;
  }
  std::ofstream json(outBase + ".json");
  json << "{\n  \"image\": " << JsonString(std::filesystem::path(pngPath).filename().string())
       << ",\n  \"width\": " << page.width << ",\n  \"height\": " << page.height
       << ",\n  \"pixelsPerUnit\": " << ppu << ",\n  \"sprites\": {";
  for (std::size_t i = 0; i < page.placed.size(); ++i) {
    const auto& p = page.placed[i];
    json << (i ? ",\n" : "\n") << "    " << JsonString(p.name) << ": {\"x\": " << p.x
         << ", \"y\": " << p.y << ", \"w\": " << p.width << ", \"h\": " << p.height
         << ", \"pivot\": [" << p.pivotX << ", " << p.pivotY << "]}";
  }
  json << "\n  }\n}\n";
  if (!json) {
    std::fprintf(stderr, "atlas-pack: cannot write %s.json\n", outBase.c_str());
    return 1;
  }
  return 0;
}
