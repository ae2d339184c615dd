/*
 * Loads a picture file from disk into a new sprite and puts it on the screen's image. SetImage
 * reads the whole file, decodes it and replaces the sprite only after decoding has worked; Refresh
 * leads to the same path when it is handed a string.
 */
#include "results/ShotEffectUI.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "app/widgets/OutLog.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ImageFile.h"
#include "engine/resources/ImageData.h"
#include "engine/ui/Image.h"

void ShotEffectUI::OnCreated() {
    BaseUI::OnCreated();
    shotImage = Bind("ShotEffectUI_Image");
}

bool ShotEffectUI::SetImage(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing file and an empty one both end up as no bytes, so neither reaches the decoder and
    // both are logged as "cannot read ".
    auto picture = bytes.empty() ? std::nullopt
                                 : engine::DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (!picture) {
        OutLog::AddLine("WWW ERROR = " + std::string(bytes.empty() ? "cannot read " : "not a picture: ") + path);
        return false;
    }
    auto sprite = std::make_shared<engine::ui::Sprite>();
    sprite->name = "shote";
    sprite->path = path;
    sprite->width = picture->width;
    sprite->height = picture->height;
    // The pixel buffer is moved, not copied, so picture->rgba must not be used after this.
    sprite->pixels = std::make_shared<engine::ImageData>(
        engine::ImageData{picture->width, picture->height, std::move(picture->rgba)});
    engine::SceneObject* obj = shotImage.Get();
    if (auto image = obj ? obj->GetComponent<engine::ui::Image>() : nullptr) image->sprite = sprite;
    return true;
}

void ShotEffectUI::Refresh(const std::any& data) {
    // The pointer form of any_cast gives null instead of throwing, so data of another type is
    // ignored. The type must be exactly std::string; a plain character pointer does not match.
    if (auto path = std::any_cast<std::string>(&data)) SetImage(*path);
}
