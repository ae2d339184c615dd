#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BaseUI;
class BaseItem;
class BaseManager;

// Screens, items and controllers by their exact class name. Each subsystem registers its classes from one
// registration function called at start (RegisterAppClasses and the like); an unknown name answers null.
class ClassRegistry {
public:
    using UIFactory = std::function<std::unique_ptr<BaseUI>()>;
    using ItemFactory = std::function<std::unique_ptr<BaseItem>()>;
    using ManagerFactory = std::function<std::unique_ptr<BaseManager>()>;

    static void RegisterUI(const std::string& className, UIFactory factory);
    static void RegisterItem(const std::string& className, ItemFactory factory);
    static void RegisterManager(const std::string& className, ManagerFactory factory);
    template <typename T>
    static void RegisterUI(const std::string& className) {
        RegisterUI(className, [] { return std::make_unique<T>(); });
    }
    template <typename T>
    static void RegisterItem(const std::string& className) {
        RegisterItem(className, [] { return std::make_unique<T>(); });
    }
    template <typename T>
    static void RegisterManager(const std::string& className) {
        RegisterManager(className, [] { return std::make_unique<T>(); });
    }

    static std::unique_ptr<BaseUI> CreateUI(const std::string& className);
    // Every screen class registered, by name in alphabetical order.
    static std::vector<std::string> UINames();
    static std::unique_ptr<BaseItem> CreateItem(const std::string& className);
    static std::unique_ptr<BaseManager> CreateManager(const std::string& className);
};

// The classes of the app framework: its screens, items, controllers and scene components.
void RegisterAppClasses();
