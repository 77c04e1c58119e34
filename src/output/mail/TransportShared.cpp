/*
 * Gives the mail transports the time a message is dated by and turns relative paths from the
 * settings into full ones.
 */
#include "output/mail/TransportShared.h"

#include "model/RunSetup.h"

namespace qv::transports {

std::chrono::system_clock::time_point NowOf(Services& services) {
  return services.clock ? services.clock->Now() : std::chrono::system_clock::now();
}

std::string InProgramFolder(const RunSetup& run, const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  return ProgramFile(run, path);
}

}  // namespace qv::transports
