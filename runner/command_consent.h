// Which commands of a script must not run before the user agrees: those that run a program
// other than this one's probe mode and the console tools of the script's commands (a "RUN"
// line, this program in its batch mode, a script that replaced $conntest), and those that
// make this program read or write a file of the script's choosing ("-path": a fetch that
// overwrites a file, a mail that sends one; a fetch without it, which writes over the script
// itself), and those that send the account's words where the script chooses: a mail probe
// (SMTP, POP3, IMAP) to a host the built-in script does not name, and any command that puts
// the account's name, password or address into a word other than the probe's own "-user",
// "-pass" and "-email" (CZentrik_App::accountCarriers).
// A fetched script arrives unauthenticated, so the setup page asks before such commands of a
// fetched script run, and before its upload goes anywhere but where the built-in script
// sends it: the upload runs $conntest with the account and its password, and mails the
// result file through $rpt-smtp to $rpt-email.
#pragma once

#include <string>
#include <vector>

class CZentrik_App;

/// True when the expanded command line `command` needs the user's consent by what it runs,
/// writes or logs in to, `exeName` being this program's own file name.
bool CommandNeedsConsent(const std::string& command, const std::string& exeName);

/// The commands of `app` that need the user's consent, in order; none when its script was
/// not fetched.
std::vector<std::string> CommandsNeedingConsent(const CZentrik_App& app);

/// The lines that the consent question lists for `app` once its script is prepared (loaded,
/// account filled in, commands expanded, $rpt-smtp defaulted): each command of
/// CommandsNeedingConsent as the log shows it, its password masked, also where it stands
/// inside a word (as QuotedPasswordFilter masks it); then, in name order, each
/// variable that redirects the upload, as "$name value":
/// - `$conntest` when it is not this program's own file name (`exeName`);
/// - `$rpt-email` when it is not the built-in report mailbox;
/// - `$rpt-smtp` when it is not the built-in default script's report server. The account's
///   domain, which the preparation puts there when a script names no report server, counts
///   as a redirection too: where a fetched script leaves it out, the report would go to a
///   server that the built-in script does not name (and in batch mode the domain itself may
///   come from that script).
/// Empty when the script was not fetched or holds nothing foreign.
std::vector<std::string> ConsentQuestionLines(const CZentrik_App& app);

/// What declining the question does: the commands of CommandsNeedingConsent are removed, and
/// the redirecting variables get their built-in values back ($conntest this program,
/// $rpt-smtp the built-in default script's report server, $rpt-email the built-in report
/// mailbox), so that the rest of the script runs and the upload goes where the built-in
/// script sends it. Nothing changes when the script was not fetched.
void LeaveOutForeign(CZentrik_App& app);

/// What agreeing to the question does beyond running the commands: the agreement is kept
/// with the script's origin as the digest of the script as loaded, so that later starts ask
/// no more until the script changes. Nothing for the user's own script.
void AgreeToScript(CZentrik_App& app);
