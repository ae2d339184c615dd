#include "app/ui/ClassRegistry.h"

#include <map>

#include "app/ui/BaseItem.h"
#include "app/ui/BaseManager.h"
#include "app/ui/BaseUI.h"
#include "engine/core/Engine.h"

namespace {

struct Factories {
    std::map<std::string, ClassRegistry::UIFactory> ui;
    std::map<std::string, ClassRegistry::ItemFactory> items;
    std::map<std::string, ClassRegistry::ManagerFactory> managers;
};

// Each engine's boot registers the classes again, so doubles a test registers end with its engine.
Factories& F() { return engine::CurrentLocal<Factories>(); }

template <typename Map>
auto Make(const Map& map, const std::string& name) -> decltype(map.begin()->second()) {
    auto it = map.find(name);
    if (it == map.end() || !it->second) return nullptr;
    return it->second();
}

}  // namespace

void ClassRegistry::RegisterUI(const std::string& className, UIFactory factory) {
    F().ui[className] = std::move(factory);
}
void ClassRegistry::RegisterItem(const std::string& className, ItemFactory factory) {
    F().items[className] = std::move(factory);
}
void ClassRegistry::RegisterManager(const std::string& className, ManagerFactory factory) {
    F().managers[className] = std::move(factory);
}

std::unique_ptr<BaseUI> ClassRegistry::CreateUI(const std::string& className) { return Make(F().ui, className); }
std::vector<std::string> ClassRegistry::UINames() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : F().ui) names.push_back(name);
    return names;
}
std::unique_ptr<BaseItem> ClassRegistry::CreateItem(const std::string& className) { return Make(F().items, className); }
std::unique_ptr<BaseManager> ClassRegistry::CreateManager(const std::string& className) {
    return Make(F().managers, className);
}
