-- Result-file template (user.dat). Every table of a result file with all its
-- columns and no rows; a new project file is a byte copy of this file plus its
-- info row. Numbers default to 0, texts to Null unless a column says
-- otherwise; a Yes/No true is stored as -1. Indexes take the name the program
-- knows them by; where two tables of this file share such a name the later
-- one is prefixed with its table name (SQLite index names are per file).

BEGIN;

-- Project header, one row. Read by name only; the columns follow the order in
-- which the header is described. gljfx_id defaults to 0 so that a new file
-- counts as not analysed until the resource analysis has run.
CREATE TABLE info (
  gcdh TEXT,                                 -- project code = file name without .zq
  gcmc TEXT,                                 -- project name
  gcsl REAL DEFAULT 0,                       -- works quantity
  gcjldw TEXT,                               -- unit of the works quantity
  bzr TEXT,                                  -- compiled by
  jhr TEXT,                                  -- reviewer
  bzrq TEXT,                                 -- date of compilation as typed
  gys INTEGER DEFAULT 0,                     -- 1 概算, 2 预算
  djdq INTEGER DEFAULT 0,                    -- price region 0..255 -> dj<N>.djk
  gclb INTEGER DEFAULT 0,                    -- works class 1..4
  wh INTEGER DEFAULT 0,                      -- Yes/No offshore works: -1 (or 1) true, 0 false
  gljfx_id INTEGER DEFAULT 0                 -- 0: a new project is not marked as analysed
);

-- Report cover data, one row, all text, read by name.
CREATE TABLE fm (
  bsmc TEXT,
  gys TEXT,
  gyszj TEXT,
  gcmc TEXT,
  bzdw TEXT,
  bzdwzg TEXT,
  bzbzr TEXT,
  zsh TEXT,
  bzrq TEXT,
  scdw TEXT,
  scdwzg TEXT,
  scscr TEXT,
  scscrq TEXT,
  jsdw TEXT,
  jsdwzg TEXT,
  jsscr TEXT,
  jsscrq TEXT
);

-- User password of the file: no row = no password. TEXT has no width limit,
-- so the hashed form fits.
CREATE TABLE upass (
  password TEXT                              -- tagged salted hash (or an older clear text)
);

-- Estimate tables, one row per table; 26 columns whose order is part of the
-- file format (rows are copied between result files by position, then
-- position 3 is set to the new number). debh stays at 0 and gjbxh at 3; the
-- other named columns follow in the order in which the table is described,
-- and the four spare columns close the row. Numbers default to 0.
CREATE TABLE dejg (
  debh INTEGER DEFAULT 0,                    -- 0: quota number; 0 for temporary tables
  demc TEXT,                                 -- 1: table name with the entry notes
  dedw TEXT,                                 -- 2: unit of the quota
  gjbxh INTEGER DEFAULT 0,                   -- 3: table number 1..n
  degcl REAL DEFAULT 0,                      -- 4: quantity
  degclsl INTEGER DEFAULT 0,                 -- 5: unit quantity of the quota
  dejj REAL DEFAULT 0,                       -- 6: unit price per quota item, base
  descj REAL DEFAULT 0,                      -- 7: same, market
  debxj REAL DEFAULT 0,                      -- 8: same, comparison
  jjrgf REAL DEFAULT 0,                      -- 9: labour part of dejj
  jjclf REAL DEFAULT 0,                      -- 10: material part of dejj
  jjcjf REAL DEFAULT 0,                      -- 11: ship/machine part of dejj
  scjrgf REAL DEFAULT 0,                     -- 12: labour part of descj
  scjclf REAL DEFAULT 0,                     -- 13: material part of descj
  scjcjf REAL DEFAULT 0,                     -- 14: ship/machine part of descj
  bxjrgf REAL DEFAULT 0,                     -- 15: labour part of debxj
  bxjclf REAL DEFAULT 0,                     -- 16: material part of debxj
  bxjcjf REAL DEFAULT 0,                     -- 17: ship/machine part of debxj
  delx TEXT,                                 -- 18: source letter (' ', Z, X, C, L, B, *)
  tzxs REAL DEFAULT 0,                       -- 19: adjustment coefficient; 0 counts as 1
  wh INTEGER DEFAULT 0,                      -- 20: 1 offshore table, 0 sheltered
  yl1 TEXT,                                  -- 21: note Y<n>,F<n>; Null reads as Y0,F0
  by1 TEXT,                                  -- 22: spare, never used by name
  by2 TEXT,                                  -- 23: spare, never used by name
  by3 TEXT,                                  -- 24: spare, never used by name
  by4 TEXT                                   -- 25: spare, never used by name
);

-- Lines of the estimate tables; 16 columns in a fixed order (rows are copied
-- between files by position: position 0 gets the new number, 1..15 are
-- copied). gjbxh stays at 0, the other named columns follow the order in
-- which the line is described, the five spare columns close the row.
-- kh and wh read 0 and ljmc reads empty (Null) when a writer leaves them.
-- The lines of a table are read in stored order (ORDER BY rowid), which is
-- the order in which they were written.
CREATE TABLE data (
  gjbxh INTEGER DEFAULT 0,                   -- 0: number of the table
  ljbh TEXT,                                 -- 1: resource code (9 chars) or BC.../BJ...
  ljmc TEXT,                                 -- 2: editor's name/factor text; unwritten = Null
  ljsx INTEGER DEFAULT 0,                    -- 3: running number within the table
  de REAL DEFAULT 0,                         -- 4: consumption; the percentage on a % line
  kh INTEGER DEFAULT 0,                      -- 5: 1 bracketed (not counted), 0 counted
  delx INTEGER DEFAULT 0,                    -- 6: line kind 0,1-4,10,21-24,50,60
  wh INTEGER DEFAULT 0,                      -- 7: 1 prices carry the offshore factor
  jj REAL DEFAULT 0,                         -- 8: base price (amount on a % line)
  scj REAL DEFAULT 0,                        -- 9: market price
  bxj REAL DEFAULT 0,                        -- 10: comparison price
  by1 TEXT,                                  -- 11: spare, never used by name
  by2 TEXT,                                  -- 12: spare, never used by name
  by3 TEXT,                                  -- 13: spare, never used by name
  by4 TEXT,                                  -- 14: spare, never used by name
  by5 TEXT                                   -- 15: spare, never used by name
);

-- Scratch copy of data used while tables are sorted: the same 16 columns in
-- the same order.
CREATE TABLE data1 (
  gjbxh INTEGER DEFAULT 0,                   -- 0: number of the table
  ljbh TEXT,                                 -- 1: resource code (9 chars) or BC.../BJ...
  ljmc TEXT,                                 -- 2: editor's name/factor text; unwritten = Null
  ljsx INTEGER DEFAULT 0,                    -- 3: running number within the table
  de REAL DEFAULT 0,                         -- 4: consumption; the percentage on a % line
  kh INTEGER DEFAULT 0,                      -- 5: 1 bracketed (not counted), 0 counted
  delx INTEGER DEFAULT 0,                    -- 6: line kind 0,1-4,10,21-24,50,60
  wh INTEGER DEFAULT 0,                      -- 7: 1 prices carry the offshore factor
  jj REAL DEFAULT 0,                         -- 8: base price (amount on a % line)
  scj REAL DEFAULT 0,                        -- 9: market price
  bxj REAL DEFAULT 0,                        -- 10: comparison price
  by1 TEXT,                                  -- 11: spare, never used by name
  by2 TEXT,                                  -- 12: spare, never used by name
  by3 TEXT,                                  -- 13: spare, never used by name
  by4 TEXT,                                  -- 14: spare, never used by name
  by5 TEXT                                   -- 15: spare, never used by name
);

-- Fee summary per works category, one row; fields by name only (their order
-- carries no meaning).
CREATE TABLE qfhzb1 (
  gjbh1 TEXT,                                -- range list of category n
  gjbh2 TEXT,
  gjbh3 TEXT,
  gjbh4 TEXT,
  gjbh5 TEXT,
  gjbh6 TEXT,
  gjbh7 TEXT,
  gjbh8 TEXT,
  gjbh9 TEXT,
  gjbh10 TEXT,
  gjbh11 TEXT,
  gjbh12 TEXT,
  gjbh13 TEXT,
  gjbh14 TEXT,
  jj1 REAL DEFAULT 0,                        -- direct cost per category, base
  jj2 REAL DEFAULT 0,
  jj3 REAL DEFAULT 0,
  jj4 REAL DEFAULT 0,
  jj5 REAL DEFAULT 0,
  jj6 REAL DEFAULT 0,
  jj7 REAL DEFAULT 0,
  jj8 REAL DEFAULT 0,
  jj9 REAL DEFAULT 0,
  jj10 REAL DEFAULT 0,
  jj11 REAL DEFAULT 0,
  jj12 REAL DEFAULT 0,
  jj13 REAL DEFAULT 0,
  jj14 REAL DEFAULT 0,
  scj1 REAL DEFAULT 0,                       -- same, market
  scj2 REAL DEFAULT 0,
  scj3 REAL DEFAULT 0,
  scj4 REAL DEFAULT 0,
  scj5 REAL DEFAULT 0,
  scj6 REAL DEFAULT 0,
  scj7 REAL DEFAULT 0,
  scj8 REAL DEFAULT 0,
  scj9 REAL DEFAULT 0,
  scj10 REAL DEFAULT 0,
  scj11 REAL DEFAULT 0,
  scj12 REAL DEFAULT 0,
  scj13 REAL DEFAULT 0,
  scj14 REAL DEFAULT 0,
  bxj1 REAL DEFAULT 0,                       -- same, comparison
  bxj2 REAL DEFAULT 0,
  bxj3 REAL DEFAULT 0,
  bxj4 REAL DEFAULT 0,
  bxj5 REAL DEFAULT 0,
  bxj6 REAL DEFAULT 0,
  bxj7 REAL DEFAULT 0,
  bxj8 REAL DEFAULT 0,
  bxj9 REAL DEFAULT 0,
  bxj10 REAL DEFAULT 0,
  bxj11 REAL DEFAULT 0,
  bxj12 REAL DEFAULT 0,
  bxj13 REAL DEFAULT 0,
  bxj14 REAL DEFAULT 0,
  sgqfjj1 REAL DEFAULT 0,                    -- fees + profit per category
  sgqfjj2 REAL DEFAULT 0,
  sgqfjj3 REAL DEFAULT 0,
  sgqfjj4 REAL DEFAULT 0,
  sgqfjj5 REAL DEFAULT 0,
  sgqfjj6 REAL DEFAULT 0,
  sgqfjj7 REAL DEFAULT 0,
  sgqfjj8 REAL DEFAULT 0,
  sgqfjj9 REAL DEFAULT 0,
  sgqfjj10 REAL DEFAULT 0,
  sgqfjj11 REAL DEFAULT 0,
  sgqfjj12 REAL DEFAULT 0,
  sgqfjj13 REAL DEFAULT 0,
  jjsj1 REAL DEFAULT 0,                      -- tax per category, base
  jjsj2 REAL DEFAULT 0,
  jjsj3 REAL DEFAULT 0,
  jjsj4 REAL DEFAULT 0,
  jjsj5 REAL DEFAULT 0,
  jjsj6 REAL DEFAULT 0,
  jjsj7 REAL DEFAULT 0,
  jjsj8 REAL DEFAULT 0,
  jjsj9 REAL DEFAULT 0,
  jjsj10 REAL DEFAULT 0,
  jjsj11 REAL DEFAULT 0,
  jjsj12 REAL DEFAULT 0,
  jjsj13 REAL DEFAULT 0,
  scjsj1 REAL DEFAULT 0,                     -- tax, market
  scjsj2 REAL DEFAULT 0,
  scjsj3 REAL DEFAULT 0,
  scjsj4 REAL DEFAULT 0,
  scjsj5 REAL DEFAULT 0,
  scjsj6 REAL DEFAULT 0,
  scjsj7 REAL DEFAULT 0,
  scjsj8 REAL DEFAULT 0,
  scjsj9 REAL DEFAULT 0,
  scjsj10 REAL DEFAULT 0,
  scjsj11 REAL DEFAULT 0,
  scjsj12 REAL DEFAULT 0,
  scjsj13 REAL DEFAULT 0,
  bxjsj1 REAL DEFAULT 0,                     -- tax, comparison
  bxjsj2 REAL DEFAULT 0,
  bxjsj3 REAL DEFAULT 0,
  bxjsj4 REAL DEFAULT 0,
  bxjsj5 REAL DEFAULT 0,
  bxjsj6 REAL DEFAULT 0,
  bxjsj7 REAL DEFAULT 0,
  bxjsj8 REAL DEFAULT 0,
  bxjsj9 REAL DEFAULT 0,
  bxjsj10 REAL DEFAULT 0,
  bxjsj11 REAL DEFAULT 0,
  bxjsj12 REAL DEFAULT 0,
  bxjsj13 REAL DEFAULT 0,
  dyyf REAL DEFAULT 0,                       -- project totals of the eight fee items
  clbyf REAL DEFAULT 0,
  sgfzf REAL DEFAULT 0,
  jtcf REAL DEFAULT 0,
  lssshf REAL DEFAULT 0,
  xcglf REAL DEFAULT 0,
  qyglf REAL DEFAULT 0,
  cwfy REAL DEFAULT 0,
  jhlr REAL DEFAULT 0,                       -- planned profit of the project
  fl1 REAL DEFAULT 0,                        -- composite fee rate % per category
  fl2 REAL DEFAULT 0,
  fl3 REAL DEFAULT 0,
  fl4 REAL DEFAULT 0,
  fl5 REAL DEFAULT 0,
  fl6 REAL DEFAULT 0,
  fl7 REAL DEFAULT 0,
  fl8 REAL DEFAULT 0,
  fl9 REAL DEFAULT 0,
  fl10 REAL DEFAULT 0,
  fl11 REAL DEFAULT 0,
  fl12 REAL DEFAULT 0,
  fl13 REAL DEFAULT 0,
  fl14 REAL DEFAULT 0,
  qfid INTEGER DEFAULT 0                     -- 1 fee result current, 0 stale
);

-- Fee basis, one row per estimate table, rebuilt by every fee run; by name.
CREATE TABLE gystablenr (
  xh INTEGER DEFAULT 0,                      -- estimate-table number
  deh INTEGER DEFAULT 0,                     -- quota number (as dejg.debh)
  gcmc TEXT,
  dw TEXT,
  gcl REAL DEFAULT 0,
  delx TEXT,
  jjdj REAL DEFAULT 0,
  jjhj REAL DEFAULT 0,
  scjdj REAL DEFAULT 0,
  scjhj REAL DEFAULT 0,
  bxjdj REAL DEFAULT 0,
  bxjhj REAL DEFAULT 0
);

-- Fee result, at most one row (no row = no fee result); by name.
CREATE TABLE gystableres (
  gsfactor REAL DEFAULT 0,                   -- expansion factor (kept as a double)
  ysfactor REAL DEFAULT 0,
  xxgc REAL DEFAULT 0,
  gclb TEXT,                                 -- 一类工程 .. 四类工程
  dq TEXT,
  sgjl TEXT,
  tax REAL DEFAULT 0,                        -- tax rate in % (kept as a double)
  dergf REAL DEFAULT 0,
  declf REAL DEFAULT 0,
  decjf REAL DEFAULT 0,
  zxf REAL DEFAULT 0,
  jjzjf REAL DEFAULT 0,
  dezjf REAL DEFAULT 0,
  bxjzjf REAL DEFAULT 0,
  sgf REAL DEFAULT 0,
  sgfbxj REAL DEFAULT 0,
  sgfjj REAL DEFAULT 0,
  gcfhj REAL DEFAULT 0,
  jjgcfhj REAL DEFAULT 0,
  bxjgcfhj REAL DEFAULT 0,
  jjrgf REAL DEFAULT 0,
  jjclf REAL DEFAULT 0,
  jjcjf REAL DEFAULT 0,
  bxjrgf REAL DEFAULT 0,
  bxjclf REAL DEFAULT 0,
  bxjcjf REAL DEFAULT 0,
  xxgcf1 REAL DEFAULT 0,
  xxgcf2 REAL DEFAULT 0,
  xxgcf3 REAL DEFAULT 0,
  gdxs REAL DEFAULT 0,                       -- island factor 1.2 or 1 (written as single precision)
  gd TEXT DEFAULT '',                        -- site remark; reads empty when not written
  djdq INTEGER                               -- unit-price region of the tables at the run; Null: not known
);

-- Fee rates and amounts per category, one row (the template has none; the
-- first fee run adds it). Fields by name, which SQLite matches regardless of
-- letter case; the order is the order in which the fee run writes them.
CREATE TABLE flhz (
  dyyf1 REAL DEFAULT 0,                      -- fee amounts of category 1
  clbyf1 REAL DEFAULT 0,
  sgfzf1 REAL DEFAULT 0,
  jtcf1 REAL DEFAULT 0,
  lsssf1 REAL DEFAULT 0,
  xcglf1 REAL DEFAULT 0,
  qyglf1 REAL DEFAULT 0,
  cwfy1 REAL DEFAULT 0,
  dyyfl1 REAL DEFAULT 0,                     -- fee rates % of category 1
  clbyfl1 REAL DEFAULT 0,
  sgfl1 REAL DEFAULT 0,
  jtcfl1 REAL DEFAULT 0,
  lsfl1 REAL DEFAULT 0,
  xcfl1 REAL DEFAULT 0,
  qyfl1 REAL DEFAULT 0,
  cwfl1 REAL DEFAULT 0,
  jhlr1 REAL DEFAULT 0,
  dyyf2 REAL DEFAULT 0,
  clbyf2 REAL DEFAULT 0,
  sgfzf2 REAL DEFAULT 0,
  jtcf2 REAL DEFAULT 0,
  lsssf2 REAL DEFAULT 0,
  xcglf2 REAL DEFAULT 0,
  qyglf2 REAL DEFAULT 0,
  cwfy2 REAL DEFAULT 0,
  dyyfl2 REAL DEFAULT 0,
  clbyfl2 REAL DEFAULT 0,
  sgfl2 REAL DEFAULT 0,
  jtcfl2 REAL DEFAULT 0,
  lsfl2 REAL DEFAULT 0,
  xcfl2 REAL DEFAULT 0,
  qyfl2 REAL DEFAULT 0,
  cwfl2 REAL DEFAULT 0,
  jhlr2 REAL DEFAULT 0,
  dyyf3 REAL DEFAULT 0,
  clbyf3 REAL DEFAULT 0,
  sgfzf3 REAL DEFAULT 0,
  jtcf3 REAL DEFAULT 0,
  lsssf3 REAL DEFAULT 0,
  xcglf3 REAL DEFAULT 0,
  qyglf3 REAL DEFAULT 0,
  cwfy3 REAL DEFAULT 0,
  dyyfl3 REAL DEFAULT 0,
  clbyfl3 REAL DEFAULT 0,
  sgfl3 REAL DEFAULT 0,
  jtcfl3 REAL DEFAULT 0,
  lsfl3 REAL DEFAULT 0,
  xcfl3 REAL DEFAULT 0,
  qyfl3 REAL DEFAULT 0,
  cwfl3 REAL DEFAULT 0,
  jhlr3 REAL DEFAULT 0,
  dyyf4 REAL DEFAULT 0,
  clbyf4 REAL DEFAULT 0,
  sgfzf4 REAL DEFAULT 0,
  jtcf4 REAL DEFAULT 0,
  lsssf4 REAL DEFAULT 0,
  xcglf4 REAL DEFAULT 0,
  qyglf4 REAL DEFAULT 0,
  cwfy4 REAL DEFAULT 0,
  dyyfl4 REAL DEFAULT 0,
  clbyfl4 REAL DEFAULT 0,
  sgfl4 REAL DEFAULT 0,
  jtcfl4 REAL DEFAULT 0,
  lsfl4 REAL DEFAULT 0,
  xcfl4 REAL DEFAULT 0,
  qyfl4 REAL DEFAULT 0,
  cwfl4 REAL DEFAULT 0,
  jhlr4 REAL DEFAULT 0,
  dyyf5 REAL DEFAULT 0,
  clbyf5 REAL DEFAULT 0,
  sgfzf5 REAL DEFAULT 0,
  jtcf5 REAL DEFAULT 0,
  lsssf5 REAL DEFAULT 0,
  xcglf5 REAL DEFAULT 0,
  qyglf5 REAL DEFAULT 0,
  cwfy5 REAL DEFAULT 0,
  dyyfl5 REAL DEFAULT 0,
  clbyfl5 REAL DEFAULT 0,
  sgfl5 REAL DEFAULT 0,
  jtcfl5 REAL DEFAULT 0,
  lsfl5 REAL DEFAULT 0,
  xcfl5 REAL DEFAULT 0,
  qyfl5 REAL DEFAULT 0,
  cwfl5 REAL DEFAULT 0,
  jhlr5 REAL DEFAULT 0,
  dyyf6 REAL DEFAULT 0,
  clbyf6 REAL DEFAULT 0,
  sgfzf6 REAL DEFAULT 0,
  jtcf6 REAL DEFAULT 0,
  lsssf6 REAL DEFAULT 0,
  xcglf6 REAL DEFAULT 0,
  qyglf6 REAL DEFAULT 0,
  cwfy6 REAL DEFAULT 0,
  dyyfl6 REAL DEFAULT 0,
  clbyfl6 REAL DEFAULT 0,
  sgfl6 REAL DEFAULT 0,
  jtcfl6 REAL DEFAULT 0,
  lsfl6 REAL DEFAULT 0,
  xcfl6 REAL DEFAULT 0,
  qyfl6 REAL DEFAULT 0,
  cwfl6 REAL DEFAULT 0,
  jhlr6 REAL DEFAULT 0,
  dyyf7 REAL DEFAULT 0,
  clbyf7 REAL DEFAULT 0,
  sgfzf7 REAL DEFAULT 0,
  jtcf7 REAL DEFAULT 0,
  lsssf7 REAL DEFAULT 0,
  xcglf7 REAL DEFAULT 0,
  qyglf7 REAL DEFAULT 0,
  cwfy7 REAL DEFAULT 0,
  dyyfl7 REAL DEFAULT 0,
  clbyfl7 REAL DEFAULT 0,
  sgfl7 REAL DEFAULT 0,
  jtcfl7 REAL DEFAULT 0,
  lsfl7 REAL DEFAULT 0,
  xcfl7 REAL DEFAULT 0,
  qyfl7 REAL DEFAULT 0,
  cwfl7 REAL DEFAULT 0,
  jhlr7 REAL DEFAULT 0,
  dyyf8 REAL DEFAULT 0,
  clbyf8 REAL DEFAULT 0,
  sgfzf8 REAL DEFAULT 0,
  jtcf8 REAL DEFAULT 0,
  lsssf8 REAL DEFAULT 0,
  xcglf8 REAL DEFAULT 0,
  qyglf8 REAL DEFAULT 0,
  cwfy8 REAL DEFAULT 0,
  dyyfl8 REAL DEFAULT 0,
  clbyfl8 REAL DEFAULT 0,
  sgfl8 REAL DEFAULT 0,
  jtcfl8 REAL DEFAULT 0,
  lsfl8 REAL DEFAULT 0,
  xcfl8 REAL DEFAULT 0,
  qyfl8 REAL DEFAULT 0,
  cwfl8 REAL DEFAULT 0,
  jhlr8 REAL DEFAULT 0,
  dyyf9 REAL DEFAULT 0,
  clbyf9 REAL DEFAULT 0,
  sgfzf9 REAL DEFAULT 0,
  jtcf9 REAL DEFAULT 0,
  lsssf9 REAL DEFAULT 0,
  xcglf9 REAL DEFAULT 0,
  qyglf9 REAL DEFAULT 0,
  cwfy9 REAL DEFAULT 0,
  dyyfl9 REAL DEFAULT 0,
  clbyfl9 REAL DEFAULT 0,
  sgfl9 REAL DEFAULT 0,
  jtcfl9 REAL DEFAULT 0,
  lsfl9 REAL DEFAULT 0,
  xcfl9 REAL DEFAULT 0,
  qyfl9 REAL DEFAULT 0,
  cwfl9 REAL DEFAULT 0,
  jhlr9 REAL DEFAULT 0,
  dyyf10 REAL DEFAULT 0,
  clbyf10 REAL DEFAULT 0,
  sgfzf10 REAL DEFAULT 0,
  jtcf10 REAL DEFAULT 0,
  lsssf10 REAL DEFAULT 0,
  xcglf10 REAL DEFAULT 0,
  qyglf10 REAL DEFAULT 0,
  cwfy10 REAL DEFAULT 0,
  dyyfl10 REAL DEFAULT 0,
  clbyfl10 REAL DEFAULT 0,
  sgfl10 REAL DEFAULT 0,
  jtcfl10 REAL DEFAULT 0,
  lsfl10 REAL DEFAULT 0,
  xcfl10 REAL DEFAULT 0,
  qyfl10 REAL DEFAULT 0,
  cwfl10 REAL DEFAULT 0,
  jhlr10 REAL DEFAULT 0,
  dyyf11 REAL DEFAULT 0,
  clbyf11 REAL DEFAULT 0,
  sgfzf11 REAL DEFAULT 0,
  jtcf11 REAL DEFAULT 0,
  lsssf11 REAL DEFAULT 0,
  xcglf11 REAL DEFAULT 0,
  qyglf11 REAL DEFAULT 0,
  cwfy11 REAL DEFAULT 0,
  dyyfl11 REAL DEFAULT 0,
  clbyfl11 REAL DEFAULT 0,
  sgfl11 REAL DEFAULT 0,
  jtcfl11 REAL DEFAULT 0,
  lsfl11 REAL DEFAULT 0,
  xcfl11 REAL DEFAULT 0,
  qyfl11 REAL DEFAULT 0,
  cwfl11 REAL DEFAULT 0,
  jhlr11 REAL DEFAULT 0,
  jhlr12 REAL DEFAULT 0,                     -- planned profit of category L
  lra REAL DEFAULT 0,                        -- profit rate % of A..K
  lrg REAL DEFAULT 0,                        -- profit rate % on the fill value (L)
  gclb TEXT                                  -- fee class of the run
);

-- Small-works note, one row, one column.
CREATE TABLE xxgxinfo (
  xxgc1mc TEXT                               -- empty or 小型工程:.05
);

-- Bill items, one row per item, read and written by position. The names of
-- positions 18..39 are free: 18 and 19 are named by1/by2, the table-number
-- positions t1..t20. Unfilled table positions read 0. Stored order is the
-- order of the list.
CREATE TABLE fbgc (
  xh INTEGER DEFAULT 0,                      -- 0: item number 1..n
  mc TEXT,                                   -- 1: name
  dw TEXT,                                   -- 2: unit
  gclsl REAL DEFAULT 0,                      -- 3: unit quantity
  gcl REAL DEFAULT 0,                        -- 4: works quantity
  gcnr TEXT,                                 -- 5: works content
  jj REAL DEFAULT 0,                         -- 6: amount, base
  scj REAL DEFAULT 0,                        -- 7: amount, market
  bxj REAL DEFAULT 0,                        -- 8: amount, comparison
  jjrgf REAL DEFAULT 0,                      -- 9
  jjclf REAL DEFAULT 0,                      -- 10
  jjcjf REAL DEFAULT 0,                      -- 11
  scjrgf REAL DEFAULT 0,                     -- 12
  scjclf REAL DEFAULT 0,                     -- 13
  scjcjf REAL DEFAULT 0,                     -- 14
  bxjrgf REAL DEFAULT 0,                     -- 15
  bxjclf REAL DEFAULT 0,                     -- 16
  bxjcjf REAL DEFAULT 0,                     -- 17
  by1 TEXT,                                  -- 18: place holder, never used
  by2 TEXT,                                  -- 19: place holder, never used
  t1 INTEGER DEFAULT 0,                      -- 20..39: table numbers of the item, 0 ends the list
  t2 INTEGER DEFAULT 0,
  t3 INTEGER DEFAULT 0,
  t4 INTEGER DEFAULT 0,
  t5 INTEGER DEFAULT 0,
  t6 INTEGER DEFAULT 0,
  t7 INTEGER DEFAULT 0,
  t8 INTEGER DEFAULT 0,
  t9 INTEGER DEFAULT 0,
  t10 INTEGER DEFAULT 0,
  t11 INTEGER DEFAULT 0,
  t12 INTEGER DEFAULT 0,
  t13 INTEGER DEFAULT 0,
  t14 INTEGER DEFAULT 0,
  t15 INTEGER DEFAULT 0,
  t16 INTEGER DEFAULT 0,
  t17 INTEGER DEFAULT 0,
  t18 INTEGER DEFAULT 0,
  t19 INTEGER DEFAULT 0,
  t20 INTEGER DEFAULT 0
);

-- Special fees, one row per fee; xh must stay first, the rest by name in the
-- order the fee is described. Stored order is the order of the list.
CREATE TABLE zxfdata (
  xh INTEGER DEFAULT 0,                      -- 0: fee number (renumbering writes it by position)
  zxfmc TEXT,                                -- name (<= 35 chars)
  zxfdw TEXT,                                -- unit, padded to 8 chars
  sl REAL DEFAULT 0,                         -- quantity
  dj REAL DEFAULT 0,                         -- unit price
  js INTEGER DEFAULT 0,                      -- Yes/No taxable: -1 true, 0 false
  hj REAL DEFAULT 0                          -- never written; default 0 so the list shows the amount
);

-- Resource analysis, one row per code in order of addition (stored order is
-- relied on).
CREATE TABLE gllist (
  glxh TEXT,                                 -- 0: row number 001.. (written by position)
  cldh TEXT,                                 -- resource code
  clmc TEXT,
  clgg TEXT,
  cldw TEXT,
  clyl REAL DEFAULT 0,                       -- project consumption
  cllx INTEGER DEFAULT 0,                    -- class 0/10/main-material class/20+class
  jjdj REAL DEFAULT 0,
  jjscj REAL DEFAULT 0,
  jjbxj REAL DEFAULT 0,
  seq INTEGER PRIMARY KEY                    -- order the rows were written in (rowid), kept by compaction
);

-- Resources per price combination. Positions 1..12 are copied into glqd
-- and cjqd by position; the named columns follow the order in which the
-- table is described and two spare columns make up positions 11 and 12.
CREATE TABLE gllist1 (
  glxh TEXT,                                 -- 0: row number (not written)
  cldh TEXT,                                 -- 1: resource code (written by position)
  clmc TEXT,                                 -- 2
  clgg TEXT,                                 -- 3
  cldw TEXT,                                 -- 4
  cllx INTEGER DEFAULT 0,                    -- 5
  jjdj REAL DEFAULT 0,                       -- 6: base price
  jjscj REAL DEFAULT 0,                      -- 7: market price
  jjbxj REAL DEFAULT 0,                      -- 8: comparison price
  deh TEXT,                                  -- 9: range list of the tables
  clyl REAL DEFAULT 0,                       -- 10: consumption
  by1 TEXT,                                  -- 11: spare, copied along by position
  by2 TEXT,                                  -- 12: spare, copied along by position
  seq INTEGER PRIMARY KEY                    -- order the rows were written in (rowid), kept by compaction
);

-- Labour and material list: xh, then positions 1..12 of gllist1.
CREATE TABLE glqd (
  xh TEXT,                                   -- 0: running number, * marks
  cldh TEXT,                                 -- 1: resource code (written by position)
  clmc TEXT,                                 -- 2
  clgg TEXT,                                 -- 3
  cldw TEXT,                                 -- 4
  cllx INTEGER DEFAULT 0,                    -- 5
  jjdj REAL DEFAULT 0,                       -- 6: base price
  jjscj REAL DEFAULT 0,                      -- 7: market price
  jjbxj REAL DEFAULT 0,                      -- 8: comparison price
  deh TEXT,                                  -- 9: range list of the tables
  clyl REAL DEFAULT 0,                       -- 10: consumption
  by1 TEXT,                                  -- 11: spare, copied along by position
  by2 TEXT,                                  -- 12: spare, copied along by position
  seq INTEGER PRIMARY KEY                    -- order the rows were written in (rowid), kept by compaction
);

-- Ship and machine list: the row layout of glqd.
CREATE TABLE cjqd (
  xh TEXT,                                   -- 0: running number, * marks BJ
  cldh TEXT,                                 -- 1: resource code (written by position)
  clmc TEXT,                                 -- 2
  clgg TEXT,                                 -- 3
  cldw TEXT,                                 -- 4
  cllx INTEGER DEFAULT 0,                    -- 5
  jjdj REAL DEFAULT 0,                       -- 6: base price
  jjscj REAL DEFAULT 0,                      -- 7: market price
  jjbxj REAL DEFAULT 0,                      -- 8: comparison price
  deh TEXT,                                  -- 9: range list of the tables
  clyl REAL DEFAULT 0,                       -- 10: consumption
  by1 TEXT,                                  -- 11: spare, copied along by position
  by2 TEXT,                                  -- 12: spare, copied along by position
  seq INTEGER PRIMARY KEY                    -- order the rows were written in (rowid), kept by compaction
);

-- Unit-price tables (read in stored order). The builders write the first
-- seven columns; clbh, which the unit-price grid reads through index clbh,
-- is kept after them.
CREATE TABLE clsyk (
  xh TEXT,                                   -- 0: line number, * on marked rows
  clmc TEXT,
  clgg TEXT,
  cldw TEXT,
  cljj REAL DEFAULT 0,
  clscj REAL DEFAULT 0,
  clbxj REAL DEFAULT 0,
  clbh TEXT,                                 -- after the seven columns the builders write; left empty
  seq INTEGER PRIMARY KEY                    -- order the rows were written in (rowid), kept by compaction
);

-- Ship/machine summary; by name.
CREATE TABLE cjtotal (
  xh TEXT,
  cjbh TEXT,                                 -- resource code
  mc TEXT,
  bz TEXT,
  dw TEXT,
  sl REAL DEFAULT 0,                         -- shifts
  seq INTEGER PRIMARY KEY                    -- order the rows were written in (rowid), kept by compaction
);

-- Composite material prices; the three prices follow the name in the order
-- base, market, comparison.
CREATE TABLE fhclb (
  fhclmc TEXT,                               -- 0: mix name + two blanks + grade (read by position)
  cljj REAL DEFAULT 0,
  clscj REAL DEFAULT 0,
  clbxj REAL DEFAULT 0,
  seq INTEGER PRIMARY KEY                    -- order the rows were written in (rowid), kept by compaction
);

-- Main results, one row, in the order the values are written; by name.
CREATE TABLE cgb (
  dezjf REAL DEFAULT 0,
  jjzjf REAL DEFAULT 0,
  bxzjf REAL DEFAULT 0,
  derg REAL DEFAULT 0,
  rgjj REAL DEFAULT 0,
  rgbxj REAL DEFAULT 0,
  clde REAL DEFAULT 0,
  cljj REAL DEFAULT 0,
  clbxj REAL DEFAULT 0,
  cjde REAL DEFAULT 0,
  cjjj REAL DEFAULT 0,
  cjbxj REAL DEFAULT 0,
  sgf REAL DEFAULT 0,
  sgfjj REAL DEFAULT 0,
  sgfbxj REAL DEFAULT 0,
  gcf REAL DEFAULT 0,
  gcfjj REAL DEFAULT 0,
  gcfbxj REAL DEFAULT 0
);

-- Main-material summary.
CREATE TABLE zcsyk (
  zcxh INTEGER DEFAULT 0,                    -- 0: main-material class (also read by position)
  clxh INTEGER DEFAULT 0,
  clmc TEXT,
  cldw TEXT,
  clyl REAL DEFAULT 0,
  seq INTEGER PRIMARY KEY                    -- order the rows were written in (rowid), kept by compaction
);

-- Main-material analysis columns (printout reads clbh in stored order).
CREATE TABLE clzhfx (
  gjbxh INTEGER DEFAULT 0,                   -- running number 1,2,3 (not a table number)
  clbh TEXT,                                 -- material code
  seq INTEGER PRIMARY KEY                    -- order the rows were written in (rowid), kept by compaction
);

-- Estimate tables chosen for the analyses.
CREATE TABLE gljfxb (
  gjbxh INTEGER DEFAULT 0                    -- 0: estimate-table number
);

-- Resource selection of the pickers.
CREATE TABLE gljxz (
  clbh TEXT,                                 -- resource code
  clh INTEGER DEFAULT 0,                     -- type number (<= 202)
  xzid INTEGER DEFAULT 0                     -- 1 chosen, 0 not
);

-- Chosen resources in print order.
CREATE TABLE gljxz1 (
  clbh TEXT,                                 -- chosen code
  seq INTEGER PRIMARY KEY                    -- print order: the order the rows were added, kept by compaction
);

-- Resource types present (read in insertion order).
CREATE TABLE gljlx (
  clh INTEGER DEFAULT 0,                     -- type number
  cllxmc TEXT                                -- type name
);

-- Fee build-up per table / bill-item fee table: 20 columns in the order the
-- regrouping copies by position (jahj at 18, jadj at 19), then seq. Unwritten
-- columns read as text "0" or "": numbers default to 0, texts to the empty
-- text. No index: xh may repeat, and the bill-item layout's rows under a
-- heading carry none, so readers take the rows in seq (rowid) order.
CREATE TABLE jagcf (
  xh INTEGER DEFAULT 0,                      -- 0: table number / heading number (may repeat)
  debh TEXT DEFAULT '',                      -- 1
  mc TEXT DEFAULT '',                        -- 2
  dw TEXT DEFAULT '',                        -- 3
  gcl REAL DEFAULT 0,                        -- 4
  jjzjf REAL DEFAULT 0,                      -- 5
  rgf REAL DEFAULT 0,                        -- 6
  clf REAL DEFAULT 0,                        -- 7
  cjf REAL DEFAULT 0,                        -- 8
  qtzjf REAL DEFAULT 0,                      -- 9
  qtfl REAL DEFAULT 0,                       -- 10
  jjfl REAL DEFAULT 0,                       -- 11
  lrfl REAL DEFAULT 0,                       -- 12
  hj REAL DEFAULT 0,                         -- 13
  jjqt REAL DEFAULT 0,                       -- 14
  jjf REAL DEFAULT 0,                        -- 15
  lr REAL DEFAULT 0,                         -- 16
  sj REAL DEFAULT 0,                         -- 17
  jahj REAL DEFAULT 0,                       -- 18
  jadj REAL DEFAULT 0,                       -- 19
  seq INTEGER PRIMARY KEY                    -- order the rows were written in (rowid), kept by compaction
);

-- Copy of jagcf by position: the same 20 columns in the same order, then seq.
CREATE TABLE jagcf1 (
  xh INTEGER DEFAULT 0,                      -- 0: table number / heading number (may repeat)
  debh TEXT DEFAULT '',                      -- 1
  mc TEXT DEFAULT '',                        -- 2
  dw TEXT DEFAULT '',                        -- 3
  gcl REAL DEFAULT 0,                        -- 4
  jjzjf REAL DEFAULT 0,                      -- 5
  rgf REAL DEFAULT 0,                        -- 6
  clf REAL DEFAULT 0,                        -- 7
  cjf REAL DEFAULT 0,                        -- 8
  qtzjf REAL DEFAULT 0,                      -- 9
  qtfl REAL DEFAULT 0,                       -- 10
  jjfl REAL DEFAULT 0,                       -- 11
  lrfl REAL DEFAULT 0,                       -- 12
  hj REAL DEFAULT 0,                         -- 13
  jjqt REAL DEFAULT 0,                       -- 14
  jjf REAL DEFAULT 0,                        -- 15
  lr REAL DEFAULT 0,                         -- 16
  sj REAL DEFAULT 0,                         -- 17
  jahj REAL DEFAULT 0,                       -- 18
  jadj REAL DEFAULT 0,                       -- 19
  seq INTEGER PRIMARY KEY                    -- order the rows were written in (rowid), kept by compaction
);

-- Unit estimate analysis summary 1; by name, read in stored order.
CREATE TABLE dwgjfxb1 (
  xh INTEGER DEFAULT 0,                      -- table number
  debh TEXT,
  mc TEXT,
  dw TEXT,
  gcl REAL DEFAULT 0,
  jjzjf REAL DEFAULT 0,
  rgf REAL DEFAULT 0,
  clf REAL DEFAULT 0,
  cjf REAL DEFAULT 0,
  hj REAL DEFAULT 0,
  fl REAL DEFAULT 0,
  qf REAL DEFAULT 0,
  zhf REAL DEFAULT 0,
  hszhf REAL DEFAULT 0,                      -- tax-inclusive composite amount
  zhdj REAL DEFAULT 0
);

-- Unit estimate analysis summary 2; as dwgjfxb1 with sl for hszhf.
CREATE TABLE dwgjfxb2 (
  xh INTEGER DEFAULT 0,                      -- table number
  debh TEXT,
  mc TEXT,
  dw TEXT,
  gcl REAL DEFAULT 0,
  jjzjf REAL DEFAULT 0,
  rgf REAL DEFAULT 0,
  clf REAL DEFAULT 0,
  cjf REAL DEFAULT 0,
  hj REAL DEFAULT 0,
  fl REAL DEFAULT 0,
  qf REAL DEFAULT 0,
  zhf REAL DEFAULT 0,
  sl REAL DEFAULT 0,                         -- tax rate %
  zhdj REAL DEFAULT 0
);

-- Bid quotation / bill of quantities; read in stored order and by name.
CREATE TABLE tbbjb (
  xh INTEGER DEFAULT 0,                      -- line number
  demc TEXT,
  dedw TEXT,
  gcl REAL DEFAULT 0,                        -- formatted texts written here are stored as their number
  dj REAL DEFAULT 0,
  hj REAL DEFAULT 0
);

-- Head of one unit-valuation sheet, one row; fields in the order the passes
-- write them. Formatted amounts are kept as text.
CREATE TABLE gjfxb1 (
  debh TEXT,
  gcl REAL DEFAULT 0,                        -- holds the tax rate %
  jjrgf REAL DEFAULT 0,                      -- holds degclsl
  dedw TEXT,
  demc TEXT,
  jjdj TEXT,                                 -- formatted #0.00 text
  scjdj TEXT,
  jjhj TEXT,
  jjbxf REAL DEFAULT 0,
  scjhj TEXT,
  scjbxf TEXT,                               -- number or text as written; TEXT keeps either
  jjrgfhj TEXT,
  scjrgfhj TEXT,
  jjclfhj TEXT,
  scjclfhj TEXT,
  jjcjfhj TEXT,
  scjcjfhj TEXT
);

-- Lines of one unit-valuation sheet, read back in insertion order.
CREATE TABLE gjfxb2 (
  xh TEXT,                                   -- 0: line number + mark (read by position)
  ljmc TEXT,
  ljgg TEXT,
  ljdw TEXT,
  de TEXT,                                   -- consumption text, right-aligned, (...) when bracketed
  jj TEXT,
  scj TEXT,
  jjhj TEXT,                                 -- text, or 0
  scjhj TEXT                                 -- text, or 0
);

-- Fee row of one unit-valuation sheet, at most one row, in write order.
CREATE TABLE gjfxb3 (
  qtzjf REAL DEFAULT 0,
  jjf REAL DEFAULT 0,
  lr REAL DEFAULT 0,
  sj REAL DEFAULT 0,
  qtfl REAL DEFAULT 0,
  jjfl REAL DEFAULT 0,
  lrfl REAL DEFAULT 0
);

-- Indexes
CREATE INDEX gjbxh ON dejg (gjbxh);
-- (gjbxh, ljsx): the lines of a table are always read in their written order.
CREATE INDEX data_gjbxh ON data (gjbxh, ljsx);
CREATE INDEX ljbh ON data (ljbh);
CREATE INDEX cldh ON gllist (cldh);
CREATE INDEX gllist1_cldh ON gllist1 (cldh);
CREATE INDEX clbh ON clsyk (clbh);
CREATE INDEX cjbh ON cjtotal (cjbh);
CREATE INDEX zcsy ON zcsyk (zcxh, clxh);
CREATE INDEX gljfxb_gjbxh ON gljfxb (gjbxh);
CREATE UNIQUE INDEX gljxz_clbh ON gljxz (clbh);
CREATE INDEX clh ON gljlx (clh);
CREATE INDEX xh ON jagcf1 (xh);
CREATE INDEX dwgjfxb1_xh ON dwgjfxb1 (xh);
CREATE INDEX dwgjfxb2_xh ON dwgjfxb2 (xh);
CREATE INDEX tbbjb_xh ON tbbjb (xh);

-- The layout version (filelayout); a result file carries it from here.
PRAGMA user_version = 2;

COMMIT;
