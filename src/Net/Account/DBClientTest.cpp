/*
 * Drives the account client by hand from a scene. The first frame copies this component's settings
 * into the shared client and connects; later frames wait for the link and then turn each release
 * of J into a sign-in, whose outcome is only logged. The settings are copied once, so changing
 * them later has no effect on the client.
 */
#include "Net/Account/DBClientTest.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Schema.h"
#include "Engine/Input/Input.h"
#include "Net/Account/N_DBClient.h"
#include "Net/Battle/N_Common.h"

void DBClientTest::Describe(Schema<DBClientTest>& schema) {
    schema.Field("Domain", &DBClientTest::Domain);
    schema.Field("Port", &DBClientTest::Port);
    schema.Field("AutoResentData", &DBClientTest::AutoResentData);
    schema.Field("TimeOut", &DBClientTest::TimeOut);
    schema.Field("Account", &DBClientTest::Account);
    schema.Field("Password", &DBClientTest::Password);
}

void DBClientTest::OnFirstFrame() {
    N_DBClient& client = N_DBClient::Instance();
    // Set before Connect, which hands the client's settings to the link as it opens it.
    client.Domain = Domain;
    client.Port = Port;
    client.AutoResendData = AutoResentData;
    client.Connect(true);
}

void DBClientTest::OnFrame() {
    const N_DBClient& client = N_DBClient::Instance();
    if (!client.ConnectionEstablished()) return;
    // Set once and not cleared when the link drops, so it tells that the link was up at some time,
    // not that it is up now.
    est = true;
    // A release before the link is established is lost, not kept for later.
    if (Input::KeyReleased(Key::j)) SignIn();
}

// The passcode is the password's digest, so the password itself never leaves the machine.
void DBClientTest::SignIn() {
    const std::string passcode = N_Common::GenerateMD5(Password);
    // The callback is bound to this component, so a reply that comes after it is gone is skipped.
    N_DBClient::Instance().SignIn(Account, passcode, {this, [](const N_DBClient::CallBackInfo& info) {
                                                          // `State` is null when no reply came, so it must be
                                                          // tested before its size is read.
                                                          if (!info.State) {
                                                              Log::Info("Timeout");
                                                          } else {
                                                              Log::Info("{} {}", info.Error, info.State->size());
                                                          }
                                                      }});
}
