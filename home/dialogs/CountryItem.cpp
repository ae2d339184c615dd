/*
 * Fills one list row and reports taps through itemOnClick, leaving the choice itself to the list
 * that owns the callback.
 */
#include "home/dialogs/CountryItem.h"

void CountryItem::OnCreated() {
    BaseItem::OnCreated();
    nameText = Bind(sceneObject, "CountryItem_Name");
    gouTransform = Bind(sceneObject, "CountryItem_Gou");
    // The row's root object is its own button, so it needs no child lookup.
    itemBtn = sceneObject;
    OnClick(itemBtn, [this] { ItemOnlick(); });
}

void CountryItem::SetData(const CountryInfo& newInfo) {
    info = newInfo;
    SetText(nameText, info.allName);
    SetSelected(info.isSelected);
}

void CountryItem::SetSelected(bool selected) {
    // The flag in info and the check mark change together here.
    info.isSelected = selected;
    SetActive(gouTransform, selected);
}

void CountryItem::ItemOnlick() {
    if (itemOnClick) itemOnClick(this);
}
