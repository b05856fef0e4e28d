#pragma once

#include "platform/soap/invokable_registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace zulka::test {

// Checks a parameter's registered record against its expected flags, namespace and item name.
// A plain value (no flags, no namespace) has no record: it travels as a plain element all the same.
inline void expectParamRecord(const soap::ParamRegistration* param, std::uint16_t flags, const std::string& ns,
                              const std::string& itemName)
{
    if (flags == 0 && ns.empty()) {
        EXPECT_EQ(param, nullptr);
        return;
    }
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->flags, flags);
    EXPECT_EQ(param->ns, ns);
    EXPECT_EQ(param->itemName, itemName);
}

}  // namespace zulka::test
