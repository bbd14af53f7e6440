// The product's identity as the installation names it, derived from the
// package's header fields.
#pragma once
#include <cstdint>
#include <string>

#include "package/header.h"

namespace engine {

struct ProductIdentity {
    std::string Publisher;
    std::string PublisherContact;  // Publisher (PublisherUrl), or Publisher alone
    std::string ProductName;
    std::string ProductVersion;
    int32_t ReleaseDate = 0;   // days since 30 December 1899
    std::string ProductTitle;  // Publisher, ProductName and ProductVersion joined by blanks
    std::string PublisherUrl;
    std::string ProductUrl;
};

// EDamagedPackage when the release date is not a decimal integer.
ProductIdentity ProductIdentityOf(const package::HeaderFieldValues& fields);

}  // namespace engine
