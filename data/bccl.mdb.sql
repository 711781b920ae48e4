-- Supplementary library (bccl.mdb), master copy.
-- DEMO CONTENT: two supplementary materials and two supplementary ships/
-- machines; the component sets of the two types come with the file.

BEGIN;

-- Supplementary materials, 8 fields copied by position. The named fields
-- follow the order in which they are described; a spare field makes the
-- eighth.
CREATE TABLE bccltab (
  clbh TEXT,                                 -- 0: BC... code
  clmc TEXT,                                 -- 1: name
  clgg TEXT,                                 -- 2: model/size, may be Null
  cldw TEXT,                                 -- 3: unit
  cljj REAL DEFAULT 0,                       -- 4: base price
  clscj REAL DEFAULT 0,                      -- 5: market price kept in the library
  zc TEXT,                                   -- 6: N or the main-material class name
  by1 TEXT                                   -- 7: spare eighth field, copied by position
);

CREATE UNIQUE INDEX clbh ON bccltab (clbh);

-- Supplementary ships and machines, 19 fields copied by position.
-- cjlx and ylfy take positions 4 and 5 (before the component pairs 6..15, as
-- the fields are described); cjjj is the field after the pairs and stands
-- last, behind two spare fields that stay Null, so that walks over the pairs
-- that run on past position 15 end there.
CREATE TABLE bccj (
  cjbh TEXT,                                 -- 0: BJ... code
  cjmc TEXT,                                 -- 1: name
  cjgg TEXT,                                 -- 2: model/size, may be Null
  cjdw TEXT,                                 -- 3: unit 艘班/台班
  cjlx INTEGER DEFAULT 0,                    -- 4: 1 ship, 2 machinery
  ylfy REAL DEFAULT 0,                       -- 5: first-class cost per shift
  cl1 TEXT,                                  -- 6: component 1 code
  "1" REAL DEFAULT 0,                        -- 7: its quantity per shift
  cl2 TEXT,                                  -- 8: component 2 code
  "2" REAL DEFAULT 0,                        -- 9: its quantity per shift
  cl3 TEXT,                                  -- 10: component 3 code
  "3" REAL DEFAULT 0,                        -- 11: its quantity per shift
  cl4 TEXT,                                  -- 12: component 4 code
  "4" REAL DEFAULT 0,                        -- 13: its quantity per shift
  cl5 TEXT,                                  -- 14: component 5 code
  "5" REAL DEFAULT 0,                        -- 15: its quantity per shift
  by1 TEXT,                                  -- 16: spare, left Null so position walks stop here
  by2 TEXT,                                  -- 17: spare
  cjjj REAL DEFAULT 0                        -- 18: base price per shift
);

CREATE UNIQUE INDEX cjbh ON bccj (cjbh);

-- Main-material classes of supplementary materials, 4 fields copied by
-- position in this order.
CREATE TABLE clfx (
  zcxh INTEGER DEFAULT 0,                    -- 0: main-material class
  clxh INTEGER DEFAULT 0,                    -- 1: serial within the class
  clbh TEXT,                                 -- 2: material code
  dwrate REAL DEFAULT 0                      -- 3: unit-conversion divisor
);

CREATE INDEX clfx_clbh ON clfx (clbh);

-- Every code the library has given to an item (materials and ships alike),
-- with the item's name and size text, kept when the item is deleted or
-- renamed: a self-compiled quota or a project may still name the code, so it
-- is never given to another item.
CREATE TABLE bcbh (
  bh TEXT PRIMARY KEY,                       -- the code
  mc TEXT,                                   -- the name it was given with
  gg TEXT                                    -- its size text, may be Null
);

-- Component sets of supplementary ships/machines, one row per type.
CREATE TABLE cjclbh (
  clid INTEGER DEFAULT 0,                    -- 1 ships, 2 machinery
  clbh1 TEXT,
  clbh2 TEXT,
  clbh3 TEXT,
  clbh4 TEXT,
  clbh5 TEXT
);

CREATE UNIQUE INDEX clid ON cjclbh (clid);

-- Output scratch, read in insertion order; unfilled fields hold no value
-- (no defaults).
CREATE TABLE bcljprint (
  clbh TEXT,
  clmc TEXT,
  clgg TEXT,
  cldw TEXT,
  cljj REAL,
  clscj REAL,
  clbxj REAL,
  zc TEXT
);

CREATE INDEX bcljprint_clbh ON bcljprint (clbh);

-- Ships: crew, diesel, fresh water. Machinery: crew, petrol, diesel,
-- electricity, vehicle and vessel use tax.
INSERT INTO cjclbh (clid, clbh1, clbh2, clbh3, clbh4, clbh5) VALUES (1, '50-  1- 2', '13-167- 8', '24- 41- 4', NULL, NULL);
INSERT INTO cjclbh (clid, clbh1, clbh2, clbh3, clbh4, clbh5) VALUES (2, '50-  1- 3', '13-  8- 1', '13-167- 7', '24- 53- 1', '27- 49- 1');

-- Demo items
INSERT INTO bccltab (clbh, clmc, clgg, cldw, cljj, clscj, zc) VALUES ('BC001', '橡胶止水带', '651型', 'm', 85, 98, 'N');
INSERT INTO bccltab (clbh, clmc, clgg, cldw, cljj, clscj, zc) VALUES ('BC002', '橡胶护舷', 'DA-A300H', '套', 12500, 13800, '塑料及橡胶制品');

INSERT INTO clfx (zcxh, clxh, clbh, dwrate) VALUES (7, 1, 'BC002', 1);

-- cjjj = first-class cost + each quantity x its zqjjk.mdb base price
INSERT INTO bccj (cjbh, cjmc, cjgg, cjdw, cjlx, ylfy, cl1, "1", cl2, "2", cl3, "3", cl4, "4", cl5, "5", cjjj) VALUES ('BJ001', '混凝土输送泵车', '60m3/h', '台班', 2, 650, '50-  1- 3', 2, '13-  8- 1', 0, '13-167- 7', 48, '24- 53- 1', 0, '27- 49- 1', 6.5, 1011.3);
INSERT INTO bccj (cjbh, cjmc, cjgg, cjdw, cjlx, ylfy, cl1, "1", cl2, "2", cl3, "3", cl4, "4", cl5, "5", cjjj) VALUES ('BJ002', '起重船', '100t', '艘班', 1, 3200, '50-  1- 2', 10, '13-167- 8', 420, '24- 41- 4', 4, NULL, NULL, NULL, NULL, 5924);

INSERT INTO bcbh (bh, mc, gg) SELECT clbh, clmc, clgg FROM bccltab UNION ALL SELECT cjbh, cjmc, cjgg FROM bccj;

-- The layout version (filelayout): 1 keeps the codes given out.
PRAGMA user_version = 1;

COMMIT;
