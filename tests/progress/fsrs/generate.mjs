// Writes the scheduler's reference vectors, vectors.tsv, from ts-fsrs (the
// FSRS implementation Anki's ecosystem maintains). Run once, by hand:
//   cd tests/progress/fsrs && npm install --no-save ts-fsrs@5.4.2 && node generate.mjs > vectors.tsv
// The build and the tests read only vectors.tsv.
//
// The scheduler as the program uses it: FSRS-6 with its default weights,
// long-term mode (no learning steps, no same-day stability), no fuzz.
// Each card's history mixes reviews on the day they fall due, early ones,
// late ones and lapses; some histories use the two buttons the program has
// (Again, Good) only.
import { createEmptyCard, fsrs, generatorParameters, Rating } from 'ts-fsrs'

const DAY = 24 * 60 * 60 * 1000

// A small generator of our own, so the vectors are the same at every run.
let seed = 20261217
function random() {
  seed = (seed * 1103515245 + 12345) % 2147483648
  return seed / 2147483648
}

function schedulerFor(retention) {
  return fsrs(generatorParameters({
    request_retention: retention,
    enable_fuzz: false,
    enable_short_term: false,
    learning_steps: [],
    relearning_steps: [],
  }))
}

const lines = ['# card\tretention\tstep\telapsed_days\trating\tstability\tdifficulty\tscheduled_days']
const retentions = [0.9, 0.9, 0.9, 0.8, 0.95, 0.7, 0.97]
for (let c = 0; c < 70; ++c) {
  const retention = retentions[c % retentions.length]
  const f = schedulerFor(retention)
  const twoButtons = c % 2 === 0
  let now = new Date(Date.UTC(2026, 0, 1, 9, 0, 0))
  let card = createEmptyCard(now)
  const steps = 4 + Math.floor(random() * 22)
  for (let step = 0; step < steps; ++step) {
    let elapsed = 0
    if (step > 0) {
      const due = card.scheduled_days
      const kind = random()
      if (kind < 0.15) elapsed = 0                                          // the same day again
      else if (kind < 0.35) elapsed = Math.max(1, Math.floor(due * random())) // early
      else if (kind < 0.75) elapsed = due                                   // on the day
      else elapsed = due + 1 + Math.floor(due * 2 * random())               // late
      now = new Date(now.getTime() + elapsed * DAY)
    }
    let rating
    const r = random()
    if (twoButtons) rating = r < 0.25 ? Rating.Again : Rating.Good
    else rating = r < 0.2 ? Rating.Again : r < 0.35 ? Rating.Hard : r < 0.85 ? Rating.Good : Rating.Easy
    const result = f.next(card, now, rating)
    card = result.card
    lines.push([c, retention, step, elapsed, rating, card.stability.toFixed(8), card.difficulty.toFixed(8),
      card.scheduled_days].join('\t'))
  }
}
// Three lapses, then twenty successes on the day, with the two buttons.
{
  const f = schedulerFor(0.9)
  let now = new Date(Date.UTC(2026, 0, 1, 9, 0, 0))
  let card = createEmptyCard(now)
  const ratings = [Rating.Good, Rating.Again, Rating.Again, Rating.Again, ...Array(20).fill(Rating.Good)]
  ratings.forEach((rating, step) => {
    const elapsed = step === 0 ? 0 : card.scheduled_days
    now = new Date(now.getTime() + elapsed * DAY)
    card = f.next(card, now, rating).card
    lines.push(['lapses', 0.9, step, elapsed, rating, card.stability.toFixed(8), card.difficulty.toFixed(8),
      card.scheduled_days].join('\t'))
  })
}
console.log(lines.join('\n'))
