#pragma once

#include <memory>
#include <string>

#include "tests/app/AppFixture.h"
#include "tests/app/ScreenSnapshots.h"

// Scene "Main" started with the real templates. With $WS_SNAPSHOT_DIR set, pictures decode and texts measure for
// real, and Snapshot draws the screen as it stands to <dir>/<name>.png; without
// it Snapshot does nothing.
class DialogFixture : public AppFixture {
protected:
    explicit DialogFixture(rig::RigOptions options = {});
    ~DialogFixture() override;

    void Snapshot(const std::string& name);
    // Runs long enough for any show or hide effect to end.
    void Settle() { rig.RunFor(0.5); }

private:
    ScreenSnapshots m_snapshots;
};
