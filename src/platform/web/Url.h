// Building request addresses: the one percent-encoding of URL parts, and addresses safe to log.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Web
{

// Percent-encodes every byte of `part` except the unreserved characters A-Z a-z 0-9 - . _ ~
// (RFC 3986), so a value can never add a parameter, a path step or a fragment.
std::string PercentEncode(std::string_view part);

// "key1=value1&key2=value2" with keys and values percent-encoded, in the given order.
std::string BuildQuery(const std::vector<std::pair<std::string, std::string>>& parameters);

// A service address from the settings as the base of request addresses: without a query or a
// fragment ("https://host/#" or "https://host/?x" would swallow every path and parameter added
// after it) and without trailing '/'.
std::string ServiceBase(std::string_view setting);

// The address without its query and fragment ("https://host/api/x?token=..." gives
// "https://host/api/x") and without the user and password before the host
// ("https://user:pw@host/x" gives "https://host/x"), for log lines: queries carry tokens and
// device ids, the user part credentials.
std::string LoggableUrl(std::string_view url);

} // namespace Web
