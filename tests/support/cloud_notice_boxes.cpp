#include <gtest/gtest.h>

#include "ui/kesvwidgets/cloud_notice_box.h"

namespace {

// The client says its notices and asks its questions through the cloud message box, as the running
// program installs it: the network tests read and answer those boxes (setCloudBoxRunner).
class CloudNoticeBoxes : public ::testing::Environment {
public:
    void SetUp() override { installCloudNoticeBoxes(); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new CloudNoticeBoxes);

} // namespace
