/*
 * Shows a short message that shrinks away and hides itself. Toast opens the bubble, which starts
 * the animation in Active, and then SetType picks one of three faces and fills it. The isComplete
 * flag keeps one animation running at a time, and Hide resets the scale and text for the next
 * showing.
 */
#include "shop/BubbleUI.h"

#include <cctype>

#include "app/services/MusicManager.h"
#include "app/ui/UIManager.h"
#include "engine/tween/SceneTweens.h"

namespace {

std::string Upper(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 127 can be where char is signed. It works byte by byte.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

BubbleUI::BubbleUI() {
    type = UIType::PopUp;
    mode = UIMode::DoNothing;
}

void BubbleUI::Toast(BubbleUIType type, const std::string& info) {
    if (auto bubble = UIManager::Show<BubbleUI>(UIEffect::Nothing)) bubble->SetType(type, info);
}

void BubbleUI::OnCreated() {
    BaseUI::OnCreated();
    infoText = Bind(sceneObject, "Type0/BubbleUI_InfoText");
    coinText = Bind(sceneObject, "Type1/CoinImage/CoinText");
}

void BubbleUI::Active() {
    BaseUI::Active();
    // Showing the bubble again while it is still animating does not restart the timing; SetType
    // can still change the face and text.
    if (!isComplete) return;
    engine::SceneObject* obj = transform.Get();
    if (!obj) return;
    isComplete = false;
    engine::ObjectRef self = transform;
    // After a hide the scale is already 1, so this first tween acts as a 0.5 s hold. The shrink
    // then takes 1 s, so the bubble hides about 1.5 s after it opened.
    engine::TweenScale(obj, 1, 0.5f).OnComplete([this, self] {
        engine::TweenScale(self.Get(), 0, 1).SetEase(engine::Ease::InOutExpo).OnComplete([this] {
            UIManager::Hide("BubbleUI", UIEffect::Nothing);
            isComplete = true;
        });
    });
}

void BubbleUI::Hide() {
    BaseUI::Hide();
    // The animation ends at scale 0, so without this reset the next message would have to grow
    // from nothing.
    if (auto obj = transform.Get()) obj->SetLocalScale({1, 1, 1});
    SetText(infoText, "");
}

void BubbleUI::SetType(BubbleUIType kind, const std::string& info) {
    engine::SceneObject* root = sceneObject.Get();
    // Turns every face off first, since the bubble is reused and the last message may have left
    // another one on.
    for (const char* face : {"Type0", "Type1", "Type2"}) SetActive(Bind(root, face), false);
    switch (kind) {
        case BubbleUIType::Default:
            SetActive(Bind(root, "Type0"), true);
            SetText(infoText, Upper(info));
            break;
        case BubbleUIType::EmojiCallBack:
            // This face has no text to fill, so info is not used here.
            SetActive(Bind(root, "Type2"), true);
            MusicManager::Play(MusicType::shopping);
            break;
        case BubbleUIType::CoinCallBack:
            SetActive(Bind(root, "Type1"), true);
            SetText(coinText, info);
            MusicManager::Play(MusicType::buyCoin);
            break;
    }
}
