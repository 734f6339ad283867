#pragma once

#include "tests/support/fake_cloud_server.h"

// Every show of the home dialog asks for the contests; tests about its other parts answer with none,
// so that no error box waits for a click.
inline void answerNoContests(FakeCloudServer& server)
{
    server.answer("/pub-api/v1/contests/", FakeCloudServer::envelopeReply("S000000", R"({"contests":[]})"));
}
