-- Main-material library (zck.mdb), read only.
-- DEMO CONTENT: the demo materials that count as main materials.

BEGIN;

-- Main materials to analyse, visited in clbh order.
CREATE TABLE clfx (
  clbh TEXT,                                 -- main material
  zcxh INTEGER DEFAULT 0,                    -- main-material class
  clxh INTEGER DEFAULT 0                     -- item number within the class
);

CREATE UNIQUE INDEX clbh ON clfx (clbh);

-- Main-material classes and rates.
CREATE TABLE zck (
  clbh TEXT,                                 -- resource code
  zcxh INTEGER DEFAULT 0,                    -- main-material class
  clxh INTEGER DEFAULT 0,                    -- order within the class
  dwrate REAL DEFAULT 0                      -- divisor applied to consumptions (kg -> t: 1000)
);

CREATE UNIQUE INDEX zck_clbh ON zck (clbh);

-- Demo main materials
INSERT INTO clfx (clbh, zcxh, clxh) VALUES (' 1-  5- 1', 1, 1);
INSERT INTO clfx (clbh, zcxh, clxh) VALUES (' 1- 60- 1', 1, 2);
INSERT INTO clfx (clbh, zcxh, clxh) VALUES (' 4-  1- 4', 4, 1);
INSERT INTO clfx (clbh, zcxh, clxh) VALUES (' 4-  1- 5', 4, 2);
INSERT INTO clfx (clbh, zcxh, clxh) VALUES (' 4-  1- 8', 4, 3);
INSERT INTO clfx (clbh, zcxh, clxh) VALUES (' 4-  1- 9', 4, 4);
INSERT INTO clfx (clbh, zcxh, clxh) VALUES (' 5-  9- 1', 5, 1);
INSERT INTO clfx (clbh, zcxh, clxh) VALUES (' 5-  9- 5', 5, 2);
INSERT INTO clfx (clbh, zcxh, clxh) VALUES (' 5- 49-30', 5, 3);
INSERT INTO clfx (clbh, zcxh, clxh) VALUES ('13-  8- 1', 13, 1);
INSERT INTO clfx (clbh, zcxh, clxh) VALUES ('13-167- 7', 13, 12);
INSERT INTO clfx (clbh, zcxh, clxh) VALUES ('13-167- 8', 13, 12);
INSERT INTO clfx (clbh, zcxh, clxh) VALUES ('24- 41- 1', 24, 5);
INSERT INTO clfx (clbh, zcxh, clxh) VALUES ('24- 53- 1', 24, 6);

INSERT INTO zck (clbh, zcxh, clxh, dwrate) VALUES (' 1-  5- 1', 1, 1, 1);
INSERT INTO zck (clbh, zcxh, clxh, dwrate) VALUES (' 1- 60- 1', 1, 2, 1);
INSERT INTO zck (clbh, zcxh, clxh, dwrate) VALUES (' 4-  1- 4', 4, 1, 1);
INSERT INTO zck (clbh, zcxh, clxh, dwrate) VALUES (' 4-  1- 5', 4, 2, 1);
INSERT INTO zck (clbh, zcxh, clxh, dwrate) VALUES (' 4-  1- 8', 4, 3, 1);
INSERT INTO zck (clbh, zcxh, clxh, dwrate) VALUES (' 4-  1- 9', 4, 4, 1);
INSERT INTO zck (clbh, zcxh, clxh, dwrate) VALUES (' 5-  9- 1', 5, 1, 1);
INSERT INTO zck (clbh, zcxh, clxh, dwrate) VALUES (' 5-  9- 5', 5, 2, 1);
INSERT INTO zck (clbh, zcxh, clxh, dwrate) VALUES (' 5- 49-30', 5, 3, 1);
INSERT INTO zck (clbh, zcxh, clxh, dwrate) VALUES ('13-  8- 1', 13, 1, 1000);
INSERT INTO zck (clbh, zcxh, clxh, dwrate) VALUES ('13-167- 7', 13, 12, 1000);
INSERT INTO zck (clbh, zcxh, clxh, dwrate) VALUES ('13-167- 8', 13, 12, 1000);
INSERT INTO zck (clbh, zcxh, clxh, dwrate) VALUES ('24- 41- 1', 24, 5, 1);
INSERT INTO zck (clbh, zcxh, clxh, dwrate) VALUES ('24- 53- 1', 24, 6, 1);

COMMIT;
