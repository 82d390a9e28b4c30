#version 330

// A soft white disc over the flake's quad.
in vec2 cornerCoord;
in float flakeAlpha;

out vec4 fragColour;

void main()
{
    float disc = 1.0 - smoothstep(0.25, 0.5, length(cornerCoord - vec2(0.5)));
    fragColour = vec4(vec3(0.97, 0.98, 1.0), disc * flakeAlpha);
}
