// The fade of a plane or contrail by the view: f is how squarely the globe
// faces the camera at the point (1 head on, 0 at the rim); alphaParams
// (min, max, scale, power) give clamp((f * scale)^power, min, max) when
// scale is above 0, else 1.
float PlaneViewFade(vec4 alphaParams, vec3 worldPosition, vec3 camera)
{
    if (alphaParams.z <= 0.0)
        return 1.0;
    float facing = max(dot(normalize(camera - worldPosition), normalize(worldPosition)), 0.0);
    return clamp(pow(facing * alphaParams.z, alphaParams.w), alphaParams.x, alphaParams.y);
}
