/*
 * Appends the domain only when the login holds no "@" anywhere; an empty domain leaves a trailing
 * "@".
 */
#include "wire/account_address.h"

std::string AccountAddress(std::string_view login, std::string_view domain) {
  if (login.find('@') != std::string_view::npos) return std::string(login);
  return std::string(login) + "@" + std::string(domain);
}
