/*
 * Passes the rig options through ScreenSnapshots to AppFixture, then starts the main scene.
 */
#include "tests/common/DialogFixture.h"

DialogFixture::DialogFixture(rig::RigOptions options) : AppFixture(ScreenSnapshots::Options(options)) { StartMain(); }

DialogFixture::~DialogFixture() = default;

void DialogFixture::Snapshot(const std::string& name) { m_snapshots.Take(rig, name); }
