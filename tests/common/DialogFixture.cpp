#include "tests/common/DialogFixture.h"

#include "app/ui/BaseManager.h"
#include "app/ui/BaseUI.h"
#include "app/ui/UIManager.h"

DialogFixture::DialogFixture(rig::RigOptions options) : AppFixture(ScreenSnapshots::Options(options)) {
    // Screens, controllers and templates registered by an earlier engine of this process are gone with it.
    UIManager::DestroyAll();
    UIManager::allManagers().Clear();
    UIManager::allPrefabs().Clear();
    StartMain();
}

DialogFixture::~DialogFixture() = default;

void DialogFixture::Snapshot(const std::string& name) { m_snapshots.Take(rig, name); }
