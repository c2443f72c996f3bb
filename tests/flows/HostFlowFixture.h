#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "FlowSupport.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"

namespace flowtest {

// The host driven frame by frame, with the game's state open to the test.
class HostFlow : public ::testing::Test {
protected:
    void TearDown() override { host.reset(); }

    Host& boot(const std::string& scriptText = "",
               StandInActivity::VideoAnswer videos = StandInActivity::VideoAnswer::Succeed,
               const std::string& resources = "") {
        options.writablePath = dir.path() + "save";
        options.resources = resources;
        options.hasSeed = true;
        options.seed = 1;
        options.videos = videos;
        std::string error;
        EXPECT_TRUE(HostScript::parse(scriptText, "script", script, error)) << error;
        host = std::make_unique<Host>(options, script, out);
        EXPECT_TRUE(host->launch(error)) << error;
        return *host;
    }
    void steps(int frames) {
        for (int i = 0; i < frames; ++i) host->stepFrame();
    }
    // A record as the first start writes it, with `edit` (of a testsupport::SaveRecordBytes&)
    // applied.
    template <class Edit>
    void prepareRecord(Edit edit) {
        ASSERT_EQ(runProgram({"--frames", "0", "--writable-path", dir.path() + "save"}).status, 0);
        bool ok = false;
        testsupport::SaveRecordBytes record = testsupport::SaveRecordBytes::readFrom(savedRecordPath(), &ok);
        ASSERT_TRUE(ok);
        edit(record);
        ASSERT_TRUE(record.writeTo(savedRecordPath()));
    }
    // The record the game keeps in the writable folder boot() gives it.
    std::string savedRecordPath() const { return dir.path() + "save/" + kRecordFile; }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

    testsupport::TempFolder dir;
    HostOptions options;
    HostScript script;
    std::ostringstream out;
    std::unique_ptr<Host> host;
};

}  // namespace flowtest
