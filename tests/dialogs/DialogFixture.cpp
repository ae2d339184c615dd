#include "tests/dialogs/DialogFixture.h"

#include "app/BaseManager.h"
#include "app/BaseUI.h"
#include "app/UIManager.h"

DialogFixture::DialogFixture(rig::RigOptions options) : AppFixture(options) {
    // Screens, controllers and templates registered by an earlier engine of this process are gone with it.
    UIManager::DestroyAll();
    UIManager::allManagers().Clear();
    UIManager::allPrefabs().Clear();
    StartMain();
}

DialogFixture::~DialogFixture() = default;

void DialogFixture::Snapshot(const std::string& name) { m_snapshots.Take(rig, name); }
