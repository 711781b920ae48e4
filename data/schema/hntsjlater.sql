-- Tables of the mix library (hntsj.mdb) that later layouts added. The master
-- copy is built with them, and the program brings a file of an older layout
-- up to date from this same text (libraries/mixlayout): a missing table is
-- made, a missing column added. One column a line, "--" comments only.

-- What a changed mix was before its first change, for a reset to give back:
-- its name, its components ("code=quantity" by slot, ";" between) and its
-- name, grade and price in zqjjk.mdb (1), zqjjk3.mdb (3) and zqjjk4.mdb (4).
CREATE TABLE IF NOT EXISTS hntxgyz (
  hntbh TEXT,                                -- 0: mix code
  hntmc TEXT,                                -- name in the family table
  zc TEXT,                                   -- components
  clmc1 TEXT,
  clsm1 TEXT,
  cljj1 REAL,
  clmc3 TEXT,
  clsm3 TEXT,
  cljj3 REAL,
  clmc4 TEXT,
  clsm4 TEXT,
  cljj4 REAL
);

-- The highest serial each family (qz, the six-character code prefix) has
-- given to a mix since deleted or restored away, so that no new mix takes a
-- code a project may still name.
CREATE TABLE IF NOT EXISTS hntzdxh (
  qz TEXT,                                   -- family prefix
  xh INTEGER                                 -- highest serial given out
);
