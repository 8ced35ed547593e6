// Drives the BLIF model of latch.gt, its latches clocked by clk, through
// the first four reactions of the scenario of latch_driver.c: one reaction
// per rising edge of clk, push pressed in the second and the fourth.
module latch_tb(input clk, output motor, ready, alarm, started);
  reg [1:0] n = 0;  // the reaction under way, from 0
  always @(posedge clk) n <= n + 1;
  wire push = n == 1 || n == 3;
  latch chart(.clk(clk), .estop(1'b0), .push(push),
              .motor(motor), .ready(ready), .alarm(alarm), .started(started));
endmodule
