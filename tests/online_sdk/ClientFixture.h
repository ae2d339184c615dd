#pragma once

#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <chrono>
#include <concepts>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "local_service/LocalService.h"
#include "local_service/LocalServiceProcess.h"
#include "online_sdk/client/GameServerClient.h"
#include "online_sdk/client/HandlerRegister.h"
#include "online_sdk/client/ICM.h"
#include "online_sdk/client/SdkDevice.h"
#include "online_sdk/http/HttpTransport.h"
#include "online_sdk/state/PVPGlobal.h"
#include "online_sdk/toolkit/SdkSettings.h"
#include "tests/online_sdk/SdkTestSupport.h"

namespace sdktest {

inline constexpr const char* kAppKey = "0123456789localservicekey0000000";

// An engine, a fresh writable folder, the local service and the client object, with the login
// state and the callback table emptied. Pump runs frames at dt 0 until a condition holds.
class ClientFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = UseTempWritableFolder();
        pvpsdk::PVPGlobal::ResetForTests();
        pvpsdk::ICM::handlerRegister() = pvpsdk::HandlerRegister{};
        pvpsdk::SdkDevice::Reset();
        pvpsdk::SdkDevice::SetUniqueIdentifier([] { return std::string("device-under-test"); });
        const std::string baseUri = StartService();
        ASSERT_FALSE(baseUri.empty());
        settings = pvpsdk::SdkSettings::Current();
        settings.awsHttpUri = baseUri;
        // Short beats, but token waits and silence limits that a loaded machine still meets.
        settings.socket = FastTimings();
        settings.socket.tokenWaitSteps = 300;
        settings.socket.silenceLimitMs = 3000;
        settings.socket.connectTimeoutMs = 3000;
        pvpsdk::SdkSettings::SetCurrent(settings);
        pvpsdk::PVPGlobal::Init(kAppKey);
        client = pvpsdk::ICM::gameServerClient();
        ASSERT_NE(client, nullptr);
        // The log may call a subscriber a moment after it was removed, so the sink outlives the test.
        m_log = engine::Log::Subscribe([sink = logSink](const engine::LogMessage& m) {
            std::lock_guard l(sink->lock);
            sink->lines.push_back(m.text);
        });
    }

    void TearDown() override {
        engine::Log::Unsubscribe(m_log);
        if (client != nullptr) {
            client->Close();
        }
        StopService();
        pvpsdk::PVPGlobal::ResetForTests();
        pvpsdk::SdkDevice::Reset();
    }

    // The service the client talks to: by default the in-process one; returns its base address.
    virtual std::string StartService() { return service.Start() ? service.BaseUri() : std::string(); }
    virtual void StopService() { service.Stop(); }

    // Frames at dt 0 until pred holds; between frames it waits on the client's queue (bounded
    // generously, as WaitFor is: the bound only ends a wait that is going to fail).
    bool Pump(const std::function<bool()>& pred, int timeoutMs = 20000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < until) {
            engine.Step(0);
            if (pred()) {
                return true;
            }
            pvpsdk::GameServerClient::WaitForEntry(2);
        }
        engine.Step(0);
        return pred();
    }

    bool LoggedLine(const std::string& part) const {
        std::lock_guard l(logSink->lock);
        for (const auto& line : logSink->lines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // A guest login over HTTP, then the TCP connection up to the accepted token check.
    void LoginAsGuestAndConnect() { ASSERT_NO_FATAL_FAILURE(LoginAndConnect(pvpsdk::LoginType::Guest, "")); }

    void LoginAndConnect(pvpsdk::LoginType type, const std::string& facebookToken) {
        int code = -100;
        const auto slot = pvpsdk::ICM::handlerRegister().loginOrRegisterResponseHandler.Add([&](int c) { code = c; });
        pvpsdk::Player::OpLoginOrRegister(type, "", "", facebookToken, 0, 5, 5);
        const bool answered = Pump([&] { return code != -100; });
        pvpsdk::ICM::handlerRegister().loginOrRegisterResponseHandler.Remove(slot);
        ASSERT_TRUE(answered);
        ASSERT_EQ(code, 0);
        ASSERT_TRUE(pvpsdk::PVPGlobal::isLogined());
        int connected = -100;
        auto& connectedSlot = pvpsdk::ICM::handlerRegister().connectedToGameServerEventHandler;
        const auto slotId = connectedSlot.Add([&](int c) { connected = c; });
        pvpsdk::PVPGlobal::player()->OpConnectGameServer();
        const bool connectAnswered = Pump([&] { return connected != -100; });
        connectedSlot.Remove(slotId);
        ASSERT_TRUE(connectAnswered);
        ASSERT_EQ(connected, 0);
        // A reconnect may follow at once on a loaded machine; wait for the checked state itself.
        ASSERT_TRUE(
            Pump([] { return pvpsdk::PVPGlobal::connectServerState() == pvpsdk::ConnectServerState::Checked; }));
    }

    engine::Engine engine;
    std::string folder;
    localservice::LocalService service{localservice::LocalServiceOptions::TestMode()};
    pvpsdk::SdkSettings settings;
    pvpsdk::GameServerClient* client = nullptr;
    struct LogSink {
        std::mutex lock;
        std::vector<std::string> lines;
    };
    std::shared_ptr<LogSink> logSink = std::make_shared<LogSink>();

private:
    int m_log = 0;
};

// The same with the local service as its own process in test mode.
class ProcessClientFixture : public ClientFixture {
protected:
    std::string StartService() override { return process.Start() ? process.BaseUri() : std::string(); }
    void StopService() override { EXPECT_EQ(process.Stop(), 0); }

    localservice::LocalServiceProcess process;
};

// A server frame as the read thread would hand it over.
template <class Message>
requires std::derived_from<Message, google::protobuf::Message> pvpsdk::ReceivedProtoEventArgs Frame(
    std::int32_t type, const Message& body, std::int32_t code = 0, std::uint16_t requestId = 0) {
    pvpsdk::ReceivedProtoEventArgs e;
    e.messageTypeId = type;
    e.errorCode = code;
    e.requestId = requestId;
    body.SerializePartialToString(&e.bytes);
    return e;
}

inline pvpsdk::ReceivedProtoEventArgs Frame(std::int32_t type, std::int32_t code = 0, std::uint16_t requestId = 0) {
    pvpsdk::ReceivedProtoEventArgs e;
    e.messageTypeId = type;
    e.errorCode = code;
    e.requestId = requestId;
    return e;
}

}  // namespace sdktest
