// The road of an article, from its place in the batch to its posts and its archive.
// An article of normal size takes the same road as an oversized one, as a single part.
#include "import/news.h"

#include <optional>

#include "import/archive.h"
#include "import/article_index.h"
#include "import/routing.h"
#include "import/unpack.h"
#include "platform/bytes.h"
#include "shared/file_queries.h"

namespace quill::in {
namespace {

// Anything this small is what a decompressor leaves when it fails.
constexpr int64_t kLargestFailedBatch = 50;

// Takes one article from its bytes in the batch to its posts and its archive. Decide runs once,
// with the first part, and settles the route and the Incoming; Deliver then walks that route for
// each part. The route, the Incoming and the archive flag carry over from part to part, so each
// article needs an object of its own.
class ArticleImport {
 public:
  ArticleImport(ImportRun& run, JobOutcome& outcome, int64_t number)
      : run_(run), outcome_(outcome), number_(number) {}

  Status ImportWhole(const File& batch, Extent article) {
    run_.screen.ShowProcessing(false);
    Part whole;
    // Reads from one place before article.begin and one byte more than its size: begin 101 and
    // size 500 give 501 bytes from offset 100. So begin must be at least 1.
    ASSIGN_OR_RETURN(whole.text,
                     batch.ReadExactly(article.begin - 1, static_cast<size_t>(article.size()) + 1));
    constexpr TextKind kKind = TextKind::kWholeArticle;
    const ArticleLines lines = SplitArticleLines(whole.text, kKind);
    RETURN_IF_ERROR(Decide(ParseArticleHeaders(lines, kKind), lines, kKind));
    return Deliver(whole, lines);
  }

  Status ImportInParts(const File& batch, Extent article) {
    run_.screen.ShowProcessing(true);
    ASSIGN_OR_RETURN(PartReader parts, PartReader::ForArticle(batch, article, run_.part_size()));
    ASSIGN_OR_RETURN(const ArticleHeader header, ReadHeaderOfParts(parts, TextKind::kArticleStart));
    // The test stands at the end because the route is known only after Decide has seen the first
    // part. An article with an empty route is then left without reading its other parts.
    do {
      ASSIGN_OR_RETURN(const std::optional<Part> part, parts.Next());
      if (!part) break;
      const TextKind kind = part->first() ? TextKind::kArticleStart : TextKind::kContinuation;
      const ArticleLines lines = SplitArticleLines(part->text, kind);
      if (part->first()) RETURN_IF_ERROR(Decide(header, lines, kind));
      RETURN_IF_ERROR(Deliver(*part, lines));
    } while (!route_.deliveries.empty() && !run_.broken_off());
    return {};
  }

 private:
  Status Deliver(const Part& part, const ArticleLines& lines) {
    for (const Delivery& delivery : route_.deliveries) {
      if (delivery.row != nullptr) run_.screen.ShowConference(delivery.row->record.conf_num);
      if (delivery.to_junk) run_.screen.ShowJunk();
      if (delivery.archive) Archive(part, delivery.row->record);
      if (delivery.post) {
        // Only a junk delivery can post without a row of its own. Any other delivery that posts,
        // and any that archives, must have one.
        const NewsgroupRow& row = delivery.to_junk ? run_.junk_row : *delivery.row;
        RETURN_IF_ERROR(PostArticle(run_, outcome_, *incoming_, part, lines, row));
      }
      // An abort during the post also drops the deliveries still to come.
      if (run_.broken_off()) break;
    }
    return {};
  }

  // A control article is left with an empty route.
  Status Decide(const ArticleHeader& header, const ArticleLines& first_lines, TextKind kind) {
    run_.screen.ShowHeader(header);
    // This leaves incoming_ unset, which works because Deliver uses it only inside its loop over
    // the route, and that is empty here.
    if (header.control) return {};

    const std::string newsgroups = header.newsgroups.value_or("");
    const bool whole = kind == TextKind::kWholeArticle;
    const bool single = !IsCrossPost(newsgroups);
    // The route made below keeps pointers that FindRow got from this cache and uses them until the
    // last part, so the trimming has to come first and not between parts.
    run_.rows.Trim();
    const RowFinder find = [this](std::string_view name) { return FindRow(name); };
    route_ = whole ? RouteArticle(newsgroups, find) : RouteOversizedArticle(newsgroups, find);

    incoming_.emplace(header, first_lines, run_.settings);
    incoming_->article_number = number_;
    incoming_->header.to = "ALL";
    // Only a whole article for a single group gets this text; a cross-post or an oversized article
    // keeps its empty name.
    if (single && whole && incoming_->header.from.empty()) {
      incoming_->header.from = "<no from given>";
    }
    return route_.log_as_junk && header.newsgroups ? run_.logs.WriteJunkLine(newsgroups) : Status();
  }

  // A lookup that fails gives null, just as for a group without a row, so the article still gets a
  // route. The job is marked as failed and cannot be complete.
  const NewsgroupRow* FindRow(std::string_view newsgroup) {
    const TableResult<const NewsgroupRow*> row = run_.rows.Find(*run_.table, newsgroup);
    if (row.ok()) return *row;
    run_.screen.ShowTableStatus(row.error());
    FailStep(run_, outcome_, row.error());
    return nullptr;
  }

  // After one part is lost the others are of no use: an archive is whole or is not made.
  void Archive(const Part& part, const NewsgroupRecord& row) {
    if (archive_failed_) return;
    Status status = AppendToArchive(run_, part);
    // Each part is appended, but only the last one finishes the archive, and only then does it
    // count as written.
    if (status.ok() && !part.continued()) {
      status = FinishArchive(run_, row, incoming_->header.subject);
      outcome_.written |= status.ok();
    }
    if (status.ok()) return;
    // Set once, so the parts that follow neither try again nor report the same failure again.
    archive_failed_ = true;
    FailStep(run_, outcome_,
             {status.error().subject, "Article not archived: " + status.error().reason});
  }

  ImportRun& run_;
  JobOutcome& outcome_;
  int64_t number_;

  Route route_;
  std::optional<Incoming> incoming_;
  bool archive_failed_ = false;
};

// Counts the articles, and finds out whether the batch is sound before any is posted.
Status SurveyBatch(ImportRun& run, JobOutcome& outcome, ArticleIndex index,
                   std::string_view data_path) {
  int64_t count = 0;
  for (;; ++count) {
    // The count is shown before the next article is looked for, so after three articles the last
    // call shows 3.
    run.screen.ShowArticleCount(count);
    ASSIGN_OR_RETURN(const std::optional<Extent> article, index.Next());
    if (!article) break;
  }
  run.screen.ShowCumulativeCount(run.articles_indexed += count);
  // Asked only after the index has been walked to its end. A flaw does not stop the posting; it
  // keeps the job from being complete.
  if (!index.flaw().empty()) {
    outcome.damaged = true;
    run.machine.report({std::string(data_path), std::string(index.flaw())});
  }
  return run.logs.WriteArticleCount(data_path, count);
}

Status ImportArticles(ImportRun& run, JobOutcome& outcome, const File& batch, ArticleIndex index) {
  for (int64_t number = 1; !run.broken_off(); ++number) {
    ASSIGN_OR_RETURN(const std::optional<Extent> article, index.Next());
    if (!article) break;
    run.screen.ShowArticleNumber(number);
    // Keys are read between articles. Esc and Alt-X leave here, while Alt-N lets the rest of the
    // batch go through.
    PollImportKeys(run);
    if (run.broken_off()) break;
    ArticleImport step(run, outcome, number);
    // An article of exactly part_size() still goes whole.
    RETURN_IF_ERROR(article->size() > run.part_size() ? step.ImportInParts(batch, *article)
                                                      : step.ImportWhole(batch, *article));
  }
  return {};
}

}  // namespace

Status ImportBatch(ImportRun& run, JobOutcome& outcome, const File& data,
                   std::string_view data_path) {
  ASSIGN_OR_RETURN(const Unpacked unpacked, UnpackBatch(run, data, data_path));
  PollImportKeys(run);
  // Returns before the result is judged, so unpacking that the operator broke off is not marked as
  // a failure here.
  if (run.broken_off()) return {};

  // A batch file whose size cannot be had counts as 0 bytes and so falls under the limit: 50 bytes
  // fail, 51 go on.
  const int64_t size = FileSizeOf(run.files, run.settings.batch).value_or(0);
  if (size <= kLargestFailedBatch) {
    FailStep(run, outcome, {std::string(data_path), "No batch unpacked: " + unpacked.said});
    return {};
  }
  if (unpacked.failed()) {
    // It may have stopped just where an article ends, and then the batch itself shows no flaw.
    outcome.damaged = true;
    run.machine.report(
        {std::string(data_path), Concat("The decompressor ended with status ", unpacked.exit_status,
                                        unpacked.said.empty() ? "" : ": ", unpacked.said)});
  }
  run.rows.ForgetMisses();
  ASSIGN_OR_RETURN(const File batch, run.files.Open(run.settings.batch, OpenMode::kRead));
  // The survey and the import each get an index of their own, as the survey uses its one up. It
  // runs first so that damage is on record before anything is posted.
  RETURN_IF_ERROR(SurveyBatch(run, outcome, {batch, size}, data_path));
  return ImportArticles(run, outcome, batch, {batch, size});
}

}  // namespace quill::in
