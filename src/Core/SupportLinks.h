#pragma once

#include "Core/Location.h"

#include <QString>

#include <optional>

// The About section's two links from the build's addresses. An address that is not what it
// should be gives no link at all rather than one that leads nowhere.
namespace SupportLinks {

// An http or https address with a host.
std::optional<Location> page(const QString& address);
// A new mail to the address: "mailto:" and one local part, "@", one domain, no blanks.
std::optional<Location> mail(const QString& address);

} // namespace SupportLinks
