// Whole export runs on a board: the bytes of the jobs, who gets which mail, and the pointers.
// Callers write these messages, so many of them are hostile.

#include "export/message.h"
#include "export/start_up.h"
#include "shared/text.h"
#include "tests/support/board_test.h"
#include "tests/support/tmux.h"

namespace quill::test {
namespace {

constexpr int kNews = 3;

// One extended header line as it stands in a message's text: a marker, a tag of 8 characters, a
// value padded or cut to 60, and an N. A longer address goes on in a TO2 line.
std::string Extended(std::string_view tag, std::string_view value) {
  return Concat("\xFF@", tag, FitLeft(value, 60), 'N');
}

class ExportTest : public BoardTest {
 protected:
  ExportTest() { Prepare(); }

  void Reset() {
    BoardTest::Reset();
    Prepare();
  }
  void Prepare() {
    board->AddConference(kNews, "a.b");
    // This first run gives the conference its pointer, so that only messages left after it count
    // as new. The machine made after it is there for tests that arm or script it before they run
    // it.
    EXPECT_EQ(Export(), 0);
    NewMachine();
  }
  // Runs the program on a new machine, so whatever was armed on fake before is gone. Tests that
  // need it call Run themselves.
  int Export() { return NewMachine().Run(out::ExportStartUp); }

  std::string Data(int job) const {
    return board->Read(Concat("SPOOL/HUB/", FitRight(Concat(job), 4, '0'), ".DAT"));
  }
  // The commands of the jobs that wait for a neighbour.
  Strings Commands(const std::string& neighbour = "HUB") const {
    Strings commands;
    for (const std::string& name : board->List("SPOOL/" + neighbour)) {
      if (!name.ends_with(".XQT")) continue;
      const std::string text = board->Read(Concat("SPOOL/", neighbour, '/', name));
      // Takes everything after the first C, not just that line, so a second command line that got
      // into a job would show up in the comparison.
      commands.emplace_back(TrimRight(Slice(text, text.find("\nC ") + 3), "\n"));
    }
    return commands;
  }
  std::string PointerRecord(size_t conference) const {
    // A record is 57 bytes, 55 and a line end, and the conference number is its place in the file:
    // conference 3 starts at byte 171. Past the end of the file the result is empty.
    return std::string(Slice(board->Read("QUILL.PTR"), conference * 57, 57));
  }
  std::string Pointer(size_t conference) const {
    return std::string(TrimBlanks(Slice(PointerRecord(conference), 19, 10)));
  }
  // Overwrites bytes of a message's header.
  void Patch(int conference, size_t number, size_t offset, std::string_view bytes) const {
    const std::string path = Board::BaseOf(conference);
    // An index record is 64 bytes and message numbers count from 1, so message 3 has its record at
    // byte 128.
    const auto start =
        IndexRecord::Decode(Slice(board->Read(path + ".IDX"), (number - 1) * 64)).offset;
    board->Write(
        path, board->Read(path).replace(static_cast<size_t>(start) + offset, bytes.size(), bytes));
  }
};

TEST(NameCaseTest, KnowsThreeSuffixes) {
  EXPECT_EQ(out::NameCase("ZED Q ARBOR III"), "Zed Q Arbor III");
  EXPECT_EQ(out::NameCase("ZED ARBOR IV"), "Zed Arbor IV");
  EXPECT_EQ(out::NameCase("ARBOR II"), "Arbor Ii");
  EXPECT_EQ(out::NameCase("ZED Q O'ARBOR VI"), "Zed Q O'Arbor Vi");
}

TEST_F(ExportTest, TheRealProgramWritesEachKindOfJobOnce) {
  board->AddConference(4, "mod.group", {.moderated = "Y", .moderator = "mod@far.example"});
  board->AddSettings({"NEWSFROMHOST=longhostname", "SIG1=one", "SIG3=", "DUMBMAILER=Y",
                      "MSGLOG=MSG.LOG", "EMAILLOG=MAIL.LOG"});
  // Conference 4 needs a pointer before its message is left; else the run would take the message
  // for history and pass over it.
  EXPECT_EQ(Export(), 0);
  // Of these lines only the first remains text. Keywords and Newsgroups become header lines, the
  // latter without the blank after its comma, and the @@@@ line is dropped. SYSOP goes out under
  // the name Pat Example, and the byte 0x82 as a dot.
  board->Leave(kNews,
               {.from = "SYSOP",
                .lines = {"  caf\x82", " keywords: k", "@@@@ mine", "Newsgroups: a.b, c.d"}});
  board->Leave(4,
               {.lines = {"NEWSGROUP: x", "DISTRIBUTION: na", "SUBJECT: Longer"}, .status = '*'});
  board->Leave(
      kEmail, {.to = "Ann@Far.example", .lines = {" TO: text"}, .status = '*', .date = "01-05-01"});
  const ChildOutcome run = Shell("QuillOut");
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(run.output, "");

  // The host name is cut to 7 characters for the job's names but stands whole in the Path line
  // below.
  EXPECT_EQ(board->Read("SPOOL/HUB/0001.XQT"),
            "U uucp longhos\nF D.longhos0001\nI D.longhos0001\nC rnews\n");
  EXPECT_EQ(board->Read("SPOOL/HUB/0001.CMD"),
            "S 0001.DAT D.longhos0001 uucp - 0001.DAT 0666\r\n"
            "S 0001.XQT X.longhos0001 uucp - 0001.XQT 0666\r\n");
  EXPECT_THAT(Commands(), ElementsAre("rnews", "rmail mod@far.example", "rmail Ann@Far.example"));
  EXPECT_EQ(Data(1),
            "Path: longhostname!pat.example\n"
            "From: pat.example@mybbs.example.org (Pat Example) \n"
            "Newsgroups: a.b,c.d\n"
            "Subject: Hello\n"
            "Message-ID: <1.3.quill@mybbs.example.org>\n"
            "Date: 9 Dec 93 08:05:00 GMT\n"
            "Distribution: world\n"
            "Organization: The Inkwell BBS\n"
            "Reply-To: pat.example@mybbs.example.org (Pat Example) \n"
            "Keywords: k\n"
            "\n  caf.\n\n----\none\n\n");
  // The moderated group goes to its moderator as mail. SUBJECT: replaces the subject, NEWSGROUP:
  // is taken out, and DISTRIBUTION: stays text. The Message-ID begins with the message number and
  // the conference, here 1 and 4.
  EXPECT_EQ(Data(2),
            "From longhostname!zed.arbor 9 Dec 93 08:05:00 GMT\n"
            "To: mod@far.example\n"
            "Subject: Longer\n"
            "From: zed.arbor@mybbs.example.org (Zed Arbor) \n"
            "Message-ID: <1.4.quill@mybbs.example.org>\n"
            "Date: 9 Dec 93 08:05:00 GMT\n"
            "Organization: The Inkwell BBS\n"
            "Reply-To: zed.arbor@mybbs.example.org (Zed Arbor) \n"
            "\nDISTRIBUTION: na\n\n----\none\n\n");
  // The text line and its line end are 10 bytes, and 118 blanks fill the 128-byte block; this mail
  // keeps them.
  EXPECT_EQ(Data(3),
            "From zed.arbor Fri Jan 5 08:05:00 2001 remote from mybbs\n"
            "From longhostname!zed.arbor Fri Jan 5 08:05:00 2001 \n"
            "To: Ann@Far.example\n"
            "Subject: Hello\n"
            "From: zed.arbor@mybbs.example.org (Zed Arbor) \n"
            "Message-ID: <1.2.quill@mybbs.example.org>\n"
            "Date: Fri, 5 Jan 01 08:05:00 -0500\n"
            "Organization: The Inkwell BBS\n"
            "Reply-To: zed.arbor@mybbs.example.org (Zed Arbor) \n"
            "\n TO: text\n" +
                Blanks(118) + "\n----\none\n\n");
  EXPECT_THAT(
      board->Read("MSG.LOG"),
      StartsWith("From: pat.example@mybbs.example.org (Pat Example) \n\r\nSubject: Hello\n\r\n"));
  EXPECT_EQ(CountMatches(board->Read("MSG.LOG"), "\n\r\n"), 4 + 5 + 5);
  EXPECT_THAT(board->Read("MAIL.LOG"),
              HasSubstr(Concat("N    PAT EXAMPLE                  ", Data(1).size(),
                               "        3         1\r\n")));

  EXPECT_EQ(Shell("QuillOut").exit_status, 0);
  // Three jobs of three files each, CMD, DAT and XQT; the second run added none.
  EXPECT_THAT(board->List("SPOOL/HUB"), SizeIs(9));
}

TEST_F(ExportTest, RepliesToImportedMessagesGetWhatPcBoardCutOff) {
  const std::string address = std::string(65, 'a') + "@far.example";
  // The reply carries 60 characters of the subject, so the rest must come from the imported
  // message. The blanks at 60 and 61 fall on either side of that cut. The address has 77
  // characters, of which 17 are cut off. A message ID of 66 characters, or none, gives no
  // References line.
  const struct {
    std::string subject, message_id, references;
    std::string second_to_line = "@@@@";
  } cases[] = {
      {std::string(70, 's'), "<9@far>", "References: <9@far>\n"},
      {std::string(59, 's') + " blank at 60", Concat('<', std::string(60, '9'), "@far>"), ""},
      {std::string(60, 's') + " blank at 61", "", "", Extended("TO2    :", address.substr(60))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subject);
    Reset();
    const std::string text =
        Concat("From: ", address, "\nNewsgroups: a.b\nMessage-ID: ", c.message_id,
               "\nSubject: ", c.subject, "\n\nHi\n");
    board->AddSettings({"NOSTRIP=Y", "SUBDOMAIN=y", "SEPERATOR=_-"});
    board->ReceiveNews({text});
    board->Receive("rmail zed", text);
    ASSERT_EQ(Shell("QuillIn").exit_status, 0);
    const Strings reply{Extended("SUBJECT:", c.subject), Extended("TO     :", address),
                        c.second_to_line, "caf\x82"};
    board->Leave(kNews, {.lines = reply, .reference = 1});
    board->Leave(kEmail, {.lines = reply, .reference = 1});
    // No message 77 exists to complete the address from, so this mail goes to the 60 characters it
    // has.
    board->Leave(kEmail, {.lines = {Extended("TO     :", address)}, .reference = 77});

    EXPECT_EQ(Export(), 2);
    EXPECT_THAT(Commands(),
                ElementsAre("rnews", "rmail " + address, "rmail " + address.substr(0, 60)));
    for (const int job : {1, 2}) {
      EXPECT_THAT(Data(job), HasSubstr("\nSubject: " + c.subject + "\n"));
      EXPECT_THAT(Data(job), HasSubstr(Concat("zed_arbor%mybbs@mybbs.example.org (Zed Arbor) \n",
                                              c.references, "\ncaf\x82\n")));
    }
  }
}

TEST_F(ExportTest, SelectsByEchoMarkActivityAndStatus) {
  board->AddConference(4, "lower", {.moderated = "y", .moderator = "m@x"});
  EXPECT_EQ(Export(), 0);
  // Seven messages: four with a blank status, each then patched at one place, and one each of *, +
  // and $. Two of the seven are posted, yet the pointer ends at 7, since messages passed over are
  // done with too.
  for (const char status : std::string_view("    *+$")) board->Leave(kNews, {.status = status});
  Patch(kNews, 1, 121, " ");
  Patch(kNews, 2, 122, "     *");
  Patch(kNews, 3, 120, "\xE2");
  Patch(kNews, 4, 122, "     #");
  for (const char status : std::string_view("*-")) board->Leave(4, {.status = status});
  for (const char status : std::string_view("~+")) {
    board->Leave(kEmail, {.to = "a@x", .status = status});
  }
  EXPECT_EQ(Export(), 2);
  EXPECT_THAT(Commands(), ElementsAre("rnews", "rnews", "rmail m@x", "rmail a@x"));
  EXPECT_EQ(PointerRecord(kNews), "3    A.B          X         7 X         5 X         0XX\r\n");
}

TEST_F(ExportTest, FindsTheRecipientsOfAMailOrBouncesIt) {
  // One mail a case. A TO: line takes the place of the name in the header, and a second one is
  // ignored, as c@x in the first case shows; CC: lines add copies. A bounced mail brings a notice
  // back into the conference.
  const struct {
    std::string to;
    Strings lines;
    Strings recipients;
    bool bounced = false;
    bool reported = false;
  } cases[] = {
      {"a@x", {"To: Bee <b@x>", "TO: c@x", "cc: d@x (Dee)", "CC:<e@x>"}, {"b@x", "d@x", "e@x"}},
      {"ALL",
       {Extended("TO     :", "f@"), Extended("TO2    :", "x"), Extended("LIST   :", "g!h")},
       {"f@x", "g!h"}},
      {"ALL", {"CC: a@x"}, {}, true},
      {"@LIST@", {"LIST: missing"}, {}, false, true},
      {"a@x", {"TO: Fred Smith", "CC: b@x"}, {"b@x"}, false, true},
      {"ALL", {"TO: no address here"}, {}, true},
      {"ALL", {"TO: a@x\nC evil@x"}, {"evil@x"}},
      {"ALL", {"TO: a@x\nC\trm"}, {}, true, true},
      {"ALL", {"TO: -oQ@x"}, {}, true, true},
      {"ALL", {"TO: (a b@x)"}, {}, true, true},
      {"a@x;id", {"CC: b@x", "CC: `id`@x", "CC: /tmp/x"}, {"b@x"}, false, true},
      {"a@x", {"LIST: friends", "TO: b@x", "CC: c@x"}, {"one@x", "two@x", "c@x"}},
      {"a@x", {"LIST: staff"}, {"boss@x"}},
      {"a@x", {"CC: b@x", "LIST: secret", "CC: c@x"}, {"b@x"}, false, true},
      {"ALL", {"LIST: secret"}, {}, false, true},
      {"a@x", {"LIST: missing"}, {"a@x"}},
      {"ALL", {R"(LIST: ..\L\SECRET)"}, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.front());
    Reset();
    board->AddSettings({R"(LISTDIR=C:\L)"});
    // A line grants a list to one user or to ALL, whatever the case of the letters. The bare name
    // grants nothing, nor does ALL with a blank after it, so secret stays closed. The name with a
    // path in it is refused even though it is granted.
    board->Write(
        "L/MAILLIST.OK",
        "secret\nsecret;ALL \nfriends;all\nSTAFF;ZED ARBOR\nmissing;ALL\n..\\L\\SECRET;ALL\n");
    // The list ends at its first blank line, so three@x gets nothing.
    board->Write("L/FRIENDS", "one@x\r\nTwo <two@x>\r\n \r\nthree@x\r\n");
    board->Write("L/staff", "boss@x");
    board->Write("L/SECRET", "spy@x\n");
    board->Leave(kEmail, {.to = c.to, .lines = c.lines});
    const int status = Export();

    Strings commands;
    for (const std::string& recipient : c.recipients) commands.push_back("rmail " + recipient);
    EXPECT_EQ(Commands(), commands);
    EXPECT_EQ(status, commands.empty() ? int{c.bounced} : 2);
    EXPECT_THAT(Messages(kEmail), SizeIs(c.bounced ? 2 : 1));
    EXPECT_EQ(!fake->reports.empty(), c.reported) << fake->reports;
    // The pointer moves past the mail in every case, so one with no usable recipient is not tried
    // again on the next run.
    EXPECT_EQ(Pointer(kEmail), "1");
  }
}

TEST_F(ExportTest, MailToAListWaitsWhileItsDriveIsAway) {
  // Drive E: is not there. A list missing from a drive that answers is passed over, but here the
  // run stops and the mail stays for the next one.
  board->AddSettings({R"(LISTDIR=E:\L)"});
  board->Leave(kEmail, {.to = "@LIST@", .lines = {"LIST: friends"}});
  EXPECT_EQ(Export(), 255);
  EXPECT_EQ(Pointer(kEmail), "0");
}

TEST_F(ExportTest, WhatCannotBeLookedAtIsNotTakenForMissing) {
  board->AddSettings({R"(LISTDIR=C:\L)", R"(BOUNCEMSG=C:\B\TEXT)"});
  board->Write("L/friends", "one@x\n");
  board->Write("B/TEXT", "Our own words\n");
  board->Leave(kEmail, {.to = "@LIST@", .lines = {"LIST: friends"}});
  board->Leave(kEmail, {.to = "NOBODY"});
  // Mode 600 on a directory lets its names be listed but not opened, and 100 the reverse. Neither
  // may be taken for a list that does not exist, which would move the pointer past the mail.
  for (const char* mode : {"600", "100"}) {
    const ChildOutcome run = RunWithMode(mode, "L", "QuillOut");
    EXPECT_EQ(run.exit_status, 255) << mode;
    EXPECT_THAT(run.output, HasSubstr("Permission denied"));
    EXPECT_EQ(Pointer(kEmail), "0");
  }
  // An unreadable notice text does not keep the bounce back: the built-in wording is used. The
  // list is readable again, so this run also sends the one mail counted at the end.
  EXPECT_THAT(RunWithMode("600", "B", "QuillOut").output, HasSubstr("Permission denied"));
  EXPECT_THAT(Messages(kEmail).at(2).text, StartsWith("Re: Message #:2"));

  Shell("rm QUILL.PTR");
  EXPECT_EQ(RunWithMode("600", "PCB/MSGS", "QuillOut").exit_status, 255);
  EXPECT_EQ(PointerRecord(kEmail), Blanks(55) + "\r\n");
  EXPECT_EQ(Export(), 0);
  EXPECT_THAT(Commands(), ElementsAre("rmail one@x"));
}

TEST_F(ExportTest, ARowThatNamesTheEmailConferenceIsNeverNews) {
  // The first edit gives a.b the number of the e-mail conference, the second its message base.
  // Both keep the length of the field, as table records have a fixed size.
  for (const char* edit : {"s/    3a.b/    2a.b/", "s/CONF3/conf2/"}) {
    Reset();
    Shell(Concat("sed -i '", edit, "' QUILL.DBF"));
    board->Leave(kNews, {});
    for (const char status : {' ', '*'}) board->Leave(kEmail, {.to = "a@x", .status = status});
    EXPECT_EQ(Export(), 2);
    EXPECT_THAT(Commands(), ElementsAre("rmail a@x", "rmail a@x")) << edit;
    EXPECT_THAT(fake->reports, HasSubstr("a.b names the e-mail conference"));
  }
}

TEST_F(ExportTest, TheHundredthCopyIsText) {
  // a@x and 99 copies make 100 jobs; one CC: line is left over.
  board->Leave(kEmail, {.to = "a@x", .lines = Strings(100, "CC: b@x")});
  EXPECT_EQ(Export(), 2);
  EXPECT_THAT(Commands(), SizeIs(100));
  EXPECT_EQ(CountMatches(Data(1), "CC:"), 1);
}

TEST_F(ExportTest, ACallerCannotForgeAHeaderLine) {
  // A line break inside a name, a subject or a header line becomes a blank, so Control: and
  // Approved: do not begin a line. A tab stays.
  board->Leave(
      kNews, {.from = "A\nB", .subject = "x\rApproved: y", .lines = {"SUMMARY: a\tb\nControl: z"}});
  EXPECT_EQ(Export(), 1);
  EXPECT_THAT(Data(1), StartsWith("Path: mybbs!a b\n"));
  EXPECT_THAT(Data(1), HasSubstr("Subject: x Approved: y\n"));
  EXPECT_THAT(Data(1), HasSubstr("Summary: a\tb Control: z\n"));
}

TEST_F(ExportTest, OnlyANeighbourIsARouteAndOnlyForTheFirstItem) {
  Shell("mkdir SPOOL/other SPOOL/PRESERVE SPOOL/lost SPOOL/lost+found");
  // Eight mails with a copy each make 16 jobs. Only the first item routed to OTHER goes to the
  // directory other; its copy and the rest, 15 in all, go to HUB.
  for (const char* route :
       {"OTHER", "typo", "..", R"(..\PCB)", "preserved", "LOST.", "other/.", "lost+found"}) {
    board->Leave(kEmail, {.to = "a@x", .lines = {Concat("ROUTE: ", route), "CC: b@x"}});
  }
  EXPECT_EQ(RunWithMode("500", "SPOOL/lost+found", "QuillOut").exit_status, 2);
  EXPECT_THAT(Commands("other"), ElementsAre("rmail a@x"));
  EXPECT_THAT(Commands(), SizeIs(15));
}

TEST_F(ExportTest, ABounceQuotesTheMailAndIsNeverSent) {
  board->AddSettings({"BOUNCEMSG=BOUNCE.TXT"});
  board->Leave(kEmail, {.to = "a@x"});
  board->Leave(kEmail, {.from = "SYSOP", .lines = {"SUBJECT: s", "Text"}});
  // The status is 1 even with a@x sent before the bounce; the next test gets 2 where a sent mail
  // follows one.
  EXPECT_EQ(Export(), 1);
  const Message notice = Messages(kEmail).at(2);
  EXPECT_EQ(
      Concat(notice.header.status, notice.header.to, notice.header.from, notice.header.subject),
      "*PAT EXAMPLE              QUILL MAIL               UNDELIVERABLE MAIL       ");
  EXPECT_THAT(notice.text, StartsWith("Re: Message #:2\nYour message below could not be"));
  EXPECT_THAT(notice.text, EndsWith(Concat("Quill Mail\n", std::string(62, '-'), "\n@@@@\nText\n",
                                           Blanks(112), '\n')));
  EXPECT_EQ(Export(), 0);

  // The file named in the settings did not exist until now, hence the built-in wording above. The
  // number of the message is put after its first line: two mails and a notice came before, so this
  // is 4.
  board->Write("BOUNCE.TXT", "No. \nSorry\n");
  board->Leave(kEmail, {});
  EXPECT_EQ(Export(), 1);
  EXPECT_THAT(Messages(kEmail).at(4).text, StartsWith("No. 4\nSorry\nText.\n"));
}

TEST_F(ExportTest, ABounceThatCannotBeWrittenIsTriedAgain) {
  for (const char* to : {"a@x", "NOBODY", "b@x"}) board->Leave(kEmail, {.to = to});
  // With OLDINDEX=Y the notice needs CONF2.NDX as well. Without it the pointer stops before the
  // mail that must bounce, and b@x waits behind it.
  board->AddSettings({"OLDINDEX=Y", "NOBEEP=N"});
  EXPECT_EQ(Export(), 1);
  EXPECT_EQ(Pointer(kEmail), "1");
  EXPECT_THAT(fake->Row(23), HasSubstr("CONF2.NDX not found!"));
  EXPECT_EQ(fake->bells, 0);

  board->Write(Board::BaseOf(kEmail) + ".NDX", "");
  EXPECT_EQ(Export(), 2);
  EXPECT_THAT(Commands(), ElementsAre("rmail a@x", "rmail b@x"));
  EXPECT_THAT(Messages(kEmail), SizeIs(4));
}

TEST_F(ExportTest, GeneratesThePointerFileWholeOrNotAtAll) {
  board->AddConference(4, "a.very.long.name");
  board->AddConference(5, "away");
  board->Leave(kNews, {});
  board->Write(Board::BaseOf(4), "short");
  // Moves conference 5 to drive E:, which is not there, and appends an incomplete record to the
  // only file in PCB/MAIN, which must not count as conference 6.
  Shell(R"(rm QUILL.PTR; cd PCB/MAIN; sed -i 's/C\(:.PCB.MSGS.CONF5\)/E\1/' *; echo cut >>$(ls))");
  EXPECT_EQ(NewMachine().Idle(2).Press(keys::kEsc).Run(out::ExportStartUp), 0);
  EXPECT_FALSE(board->Has("QUILL.PTR"));

  NewMachine().machine.arguments = {"x/mail"};
  EXPECT_EQ(fake->Run(out::ExportStartUp), 0);
  EXPECT_EQ(Pointer(0), "-1");
  EXPECT_EQ(Pointer(kNews), "1");
  EXPECT_EQ(PointerRecord(4), "4    A.Very.Long. X         0 X         0 X         0XX\r\n");
  EXPECT_EQ(PointerRecord(5), Blanks(55) + "\r\n");
  EXPECT_EQ(PointerRecord(6), "");
  EXPECT_EQ(board->Read(Board::BaseOf(4)), std::string(16, '\0') + Blanks(112));

  Shell("rm QUILL.PTR; : >PCB/MAIN/CNAMES.@@@");
  EXPECT_EQ(Export(), 255);
  EXPECT_FALSE(board->Has("QUILL.PTR"));
}

TEST_F(ExportTest, ANewConferenceSendsNoHistory) {
  // 9 lies past the end of the pointer file; after it, 6 falls inside, on a record not yet filled
  // in. Both must start at their last message.
  for (const int number : {9, 6}) {
    board->AddConference(number, Concat("new", number));
    board->Leave(number, {});
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(Pointer(static_cast<size_t>(number)), "1");
  }
  board->Leave(6, {});
  EXPECT_EQ(Export(), 1);
  EXPECT_THAT(Commands(), SizeIs(1));
}

TEST_F(ExportTest, ThePointerStopsAtTheLastMessageDone) {
  // Each case leaves three messages. An index cut to 128 bytes holds two records of 64. Byte 137
  // is in the header of message 1, which is passed over while the pointer goes on to 3. When only
  // the log fails, the job is already written, so the pointer covers it and it does not go out
  // twice.
  const struct {
    const char* damage;
    int status;
    size_t jobs;
    const char* pointer;
  } cases[] = {
      {"truncate -s 128 PCB/MSGS/CONF3.IDX", 1, 2, "2"},
      {"truncate -s -1 PCB/MSGS/CONF3", 1, 2, "2"},  // The highest may still be being written.
      {R"(printf '\0' | dd of=PCB/MSGS/CONF3 bs=1 seek=137 conv=notrunc)", 1, 2, "3"},
      {R"(printf '\3' | dd of=PCB/MSGS/CONF3 bs=1 seek=137 conv=notrunc)", 1, 2, "3"},
      {"rm PCB/MSGS/CONF3.IDX", 0, 0, "0"},
      {"echo MSGLOG=NOWHERE/LOG >>QUILL.INI", 255, 1, "1"},
      {"echo NEWSHOST=nowhere >>QUILL.INI", 255, 0, "0"},
      {R"(sed -i 's/\(a\.b  *\)N/\1Y/' QUILL.DBF)", 0, 0, "0"},  // Moderated, but by nobody.
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    Reset();
    for (int i = 0; i < 3; ++i) board->Leave(kNews, {});
    Shell(c.damage);
    EXPECT_EQ(Export(), c.status);
    EXPECT_THAT(Commands(), SizeIs(c.jobs));
    EXPECT_EQ(Pointer(kNews), c.pointer);
    EXPECT_THAT(fake->reports, Not(IsEmpty()));
  }
}

TEST_F(ExportTest, NoPointerMovesBeforeItsJobsAreFlushed) {
  board->Leave(kNews, {});
  // Export() would make a new machine and lose this setting, so the test runs fake itself. If the
  // pointer went ahead of jobs not yet on the disk, a power cut could lose them.
  fake->FailFlushes();
  EXPECT_EQ(fake->Run(out::ExportStartUp), 255);
  EXPECT_EQ(Pointer(kNews), "0");
}

TEST_F(ExportTest, EscLeavesThePointerAndTheEmailRowIsNeverNews) {
  Shell("sed -i s/email/EMail/ QUILL.DBF");
  board->Leave(kEmail, {.to = "a@x"});
  for (int i = 0; i < 2; ++i) board->Leave(kNews, {});
  EXPECT_EQ(NewMachine().Idle(4).Press(keys::kEsc).Run(out::ExportStartUp), 1);
  EXPECT_THAT(Commands(), ElementsAre("rnews"));
  EXPECT_EQ(Pointer(kNews), "0");
  EXPECT_EQ(Pointer(kEmail), "0");
  EXPECT_THAT(fake->Row(23), HasSubstr("Processing Completed"));
}

TEST_F(ExportTest, WaitingJobsAreNeverOverwritten) {
  // The next number, 9999, is taken, whatever the case of the file name, and after it comes 1,
  // where a lone DAT file waits. So the job gets 2.
  board->Write("SEQF.DAT", "9998\r\n");
  board->Write("SPOOL/HUB/9999.cmd", "waiting");
  board->Write("SPOOL/HUB/0001.DAT", "waiting");
  board->Leave(kNews, {});
  EXPECT_EQ(Export(), 1);
  EXPECT_THAT(board->List("SPOOL/HUB"),
              ElementsAre("0001.DAT", "0002.CMD", "0002.DAT", "0002.XQT", "9999.cmd"));
}

TEST_F(ExportTest, AnErrorEndStaysOnTheScreen) {
  const struct {
    const char *damage, *shown;
    int status;
  } cases[] = {
      {"rm QUILL.INI", "Error:QUILL.INI not found!", 255},
      {"rm QUILL.DBF", ".DBF Error", 255},
      {": >NEWSGRP.NDX", ".NDX Error", 255},
      {"rm PCB/MSGS/CONF1", R"(The Conference:C:\PCB\MSGS\CONF1.)", 255},
      {"sed -i s/email/emaim/ NEWSGRP.NDX", "no email conference defined!!!!!", 1},
  };
  for (const auto& c : cases) {
    Reset();
    board->Leave(kNews, {});
    Shell(c.damage);
    EXPECT_EQ(Export(), c.status) << c.damage;
    // The frame with the message must be the current screen, not one that has been drawn over
    // since.
    EXPECT_EQ(fake->FrameShowing(c.shown), &fake->screen()) << c.shown;
    EXPECT_EQ(fake->FrameShowing("Processing Completed"), nullptr);
    EXPECT_THAT(fake->reports, Not(IsEmpty()));
  }
}

TEST_F(ExportTest, InARealTerminalReportsFollowTheLastScreen) {
  board->Leave(kEmail, {.to = "a@x", .lines = {"CC: \033[2J@x"}});
  const Tmux tmux(board->root(), "QuillOut");
  EXPECT_EQ(tmux.ExitStatus(), 2);
  const Strings rows = tmux.WaitFor("QuillOut: ");
  EXPECT_THAT(rows, ::testing::Contains(StartsWith("│PCB Conference Name.....:        Email││")));
  EXPECT_THAT(rows, ::testing::Contains(StartsWith("│To: a@x ")));
  EXPECT_THAT(rows[20], HasSubstr("Processing Completed"));
  // The escape sequence in the address would clear the screen if printed raw, so the report spells
  // it out. The text may run over into a second row, hence the two rows joined.
  EXPECT_THAT(rows[22] + rows[23], EndsWith(R"(\x1B[2J@x)"));
}

}  // namespace
}  // namespace quill::test
