#include "Net/Battle/ConnectionCtrl.h"

#include "Engine/Core/Schema.h"
#include "Engine/Widgets/InputField.h"
#include "Engine/Widgets/Label.h"

void ConnectionCtrl::Describe(Schema<ConnectionCtrl>& schema) {
    schema.Field("ServerInputField", &ConnectionCtrl::ServerInputField);
    schema.Field("Domain", &ConnectionCtrl::Domain);
    schema.Field("Port", &ConnectionCtrl::Port);
    schema.Field("UdpPort", &ConnectionCtrl::UdpPort);
    schema.Field("StateText", &ConnectionCtrl::StateText);
    schema.Field("tryTimes", &ConnectionCtrl::tryTimes);
}

void ConnectionCtrl::Connect() {}
void ConnectionCtrl::StartToMatch() {}
void ConnectionCtrl::OnFirstFrame() {}
