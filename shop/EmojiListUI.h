#pragma once

#include <string>

#include "app/ui/BaseUI.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "shop/EmojiTypes.h"

// The emoji picker of online battles and their result: the player's owned sets as tabs, three to a page, and
// the four emoji of the current set. A tap raises onEmojiOnlick with the emoji's global index and closes the
// picker; every closing drops the subscribers, so an opener subscribes again after each showing.
class EmojiListUI : public BaseUI {
public:
    static constexpr const char* kTemplateName = "EmojiListUI";
    engine::ObjectRef uiBg, leftBtn, rightBtn, pageIndexText, rootPos;
    engine::OrderedMap<int, engine::ObjectRef> emojiToTransformDic;
    engine::OrderedMap<int, engine::ObjectRef> emojiToTabTranDic;
    int allPage = 1;
    int currentPage = 0;
    engine::Event<int> onEmojiOnlick;

    void OnCreated() override;
    void Hide() override;
    virtual void SetType(EmojiType type, EmojiListPosition positionType);
    virtual void EmojiOnlick_0() { EmojiOnlick(0); }
    virtual void EmojiOnlick_1() { EmojiOnlick(1); }
    virtual void EmojiOnlick_2() { EmojiOnlick(2); }
    virtual void EmojiOnlick_3() { EmojiOnlick(3); }
    // The background's click.
    virtual void BackBtnOnclick(engine::SceneObject* go) { BackBtnOnclick(); }
    virtual void ClearData();

    // The page of the last owned position that holds `type`; 0 when it is not owned.
    int GetPageByEmojiType(EmojiType type) const;
    void ShowTebBtnByPage(int page);
    void ShowCurrentTypeEmoji();
    void BackBtnOnclick() override;
    void TopTagBtnOnlick_0() { TopTagBtnOnlick(EmojiType::Default); }
    void TopTagBtnOnlick_1() { TopTagBtnOnlick(EmojiType::Emoji_1); }
    void TopTagBtnOnlick_2() { TopTagBtnOnlick(EmojiType::Emoji_2); }
    void TopTagBtnOnlick_3() { TopTagBtnOnlick(EmojiType::Emoji_3); }
    void TopTagBtnOnlick_4() { TopTagBtnOnlick(EmojiType::Emoji_4); }
    void TopTagBtnOnlick_5() { TopTagBtnOnlick(EmojiType::Emoji_5); }
    void TopTagBtnOnlick_6() { TopTagBtnOnlick(EmojiType::Emoji_6); }
    void TopTagBtnOnlick_7() { TopTagBtnOnlick(EmojiType::Emoji_7); }
    void TopTagBtnOnlick_D0() { TopTagBtnOnlick(EmojiType::Emoji_D0); }
    void TopTagBtnOnlick_D1() { TopTagBtnOnlick(EmojiType::Emoji_D1); }
    void TopTagBtnOnlick_D2() { TopTagBtnOnlick(EmojiType::Emoji_D2); }
    void TopTagBtnOnlick_D3() { TopTagBtnOnlick(EmojiType::Emoji_D3); }
    void TopTagBtnOnlick_8() { TopTagBtnOnlick(EmojiType::Emoji_8); }
    void LeftBtnOnlick();
    void RightBtnOnlick();

    // The panel and tab name of a set ("EmojiType_0" ... "EmojiType_D3", "EmojiType_8"); -1 for other names.
    static std::string SetName(int set);
    static int SetOfName(const std::string& name);

private:
    void TopTagBtnOnlick(EmojiType type);
    void EmojiOnlick(int k);
};
